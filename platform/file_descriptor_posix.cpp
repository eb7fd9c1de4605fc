/*
 * Closes the owned descriptor at most once and gives errno when the close fails.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"

namespace plovik {

Result<void, int> FileDescriptor::close() {
    if (descriptor_ < 0) {
        return {};
    }
    // The descriptor is marked closed before the call, so a failed close is never tried again.
    const int result = ::close(std::exchange(descriptor_, -1));
    if (result != 0) {
        return errno;
    }
    return {};
}

}  // namespace plovik
