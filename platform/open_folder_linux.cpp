#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/open_folder.h"

namespace plovik {

// O_PATH asks for no read permission: a folder that may be searched but not listed still works.
OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::OpenFolder(const OpenFolder& root, std::string_view folder) {
    int from = root.descriptor_.get();
    for (std::size_t start = 0; from >= 0 && start <= folder.size();) {
        const std::size_t end = std::min(folder.find('/', start), folder.size());
        const std::string part(folder.substr(start, end - start));
        descriptor_ = FileDescriptor(
            ::openat(from, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        from = descriptor_.get();
        start = end + 1;
    }
}

bool OpenFolder::holdsPlainFile(const std::string& name) const {
    return plainFileIdentity(name).has_value();
}

std::optional<FileIdentity> OpenFolder::plainFileIdentity(const std::string& name) const {
    struct stat status {};
    if (!descriptor_.isOpen() || !isBareName(name) ||
        ::fstatat(descriptor_.get(), name.c_str(), &status, 0) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<FileIdentity> OpenFolder::identityWithExactTimes() const {
    struct stat status {};
    if (!descriptor_.isOpen() || ::fstat(descriptor_.get(), &status) != 0 ||
        !keepsExactChangeTimes(descriptor_.get())) {
        return std::nullopt;
    }
    return identityOf(status);
}

}  // namespace plovik
