#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_without_blocking.h"

namespace plovik {

// Clearing O_NONBLOCK again would cost two calls per data file of a search for nothing: a read
// of a plain file waits for the disk either way.
int openWithoutBlocking(int folder, const char* name, struct stat& status) {
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

}  // namespace plovik
