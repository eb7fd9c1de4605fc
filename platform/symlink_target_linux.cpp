#include <unistd.h>

#include "platform/symlink_target.h"

namespace plovik {

std::optional<std::string> symlinkTarget(const std::string& path) {
    // A target that fills the buffer may have been cut at its end, so it is read again into a
    // larger one.
    for (std::size_t capacity = 256;; capacity *= 2) {
        std::string target(capacity, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), capacity);
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < capacity) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
    }
}

}  // namespace plovik
