#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/open_folder.h"

namespace plovik {

// O_PATH asks for no read permission: a folder that may be searched but not listed still works.
OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool OpenFolder::holdsPlainFile(const std::string& name) const {
    if (!descriptor_.isOpen() || !isBareName(name)) {
        return false;
    }
    struct stat status {};
    return ::fstatat(descriptor_.get(), name.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace plovik
