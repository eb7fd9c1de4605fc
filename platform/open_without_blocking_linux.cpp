#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_without_blocking.h"

namespace plovik {

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What an open gave, described; the open's failure as it was.
int described(int descriptor, struct stat& status) {
    if (descriptor < 0) {
        return -1;
    }
    if (::fstat(descriptor, &status) != 0) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
        return -1;
    }
    return descriptor;
}

}  // namespace

// Clearing O_NONBLOCK again would cost two calls per data file of a search for nothing: a read
// of a plain file waits for the disk either way.
int openWithoutBlocking(int folder, const char* name, struct stat& status) {
    return described(::openat(folder, name, kOpenFlags), status);
}

// The C library of the day has no wrapper for the call.
int openBeneathWithoutLinks(int folder, const char* path, struct stat& status) {
    open_how how{};
    how.flags = kOpenFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return described(static_cast<int>(::syscall(SYS_openat2, folder, path, &how, sizeof how)),
                     status);
}

}  // namespace plovik
