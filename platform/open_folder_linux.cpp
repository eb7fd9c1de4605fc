#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/open_folder.h"

namespace plovik {

// O_PATH asks for no read permission: a folder that may be searched but not listed still works.
OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

std::optional<std::uint64_t> OpenFolder::plainFileSize(const std::string& name) const {
    struct stat status {};
    if (!descriptor_.isOpen() || !isBareName(name) ||
        ::fstatat(descriptor_.get(), name.c_str(), &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace plovik
