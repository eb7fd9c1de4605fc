#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/directory_stream.h"
#include "platform/open_folder.h"

namespace plovik {

// O_PATH asks for no read permission: a folder that may be searched but not listed still works.
OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool OpenFolder::holdsPlainFile(const std::string& name) const {
    if (!descriptor_.isOpen() || !isBareName(name)) {
        return false;
    }
    if (plainFiles_.contains(name)) {
        return true;
    }
    struct stat status {};
    return ::fstatat(descriptor_.get(), name.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
}

void OpenFolder::rememberPlainFiles() {
    if (!descriptor_.isOpen()) {
        return;
    }
    const int listed = ::openat(descriptor_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return;
    }
    const DirectoryStream folder(::fdopendir(listed));
    if (!folder) {
        ::close(listed);
        return;
    }
    for (const dirent* entry = ::readdir(folder.get()); entry != nullptr;
         entry = ::readdir(folder.get())) {
        if (entry->d_type == DT_REG) {
            plainFiles_.emplace(entry->d_name);
        }
    }
}

}  // namespace plovik
