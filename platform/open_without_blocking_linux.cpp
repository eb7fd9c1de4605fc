#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/open_without_blocking.h"

namespace plovik {

int openWithoutBlocking(int folder, const char* name, struct stat& status) {
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return -1;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
        return -1;
    }
    return descriptor;
}

}  // namespace plovik
