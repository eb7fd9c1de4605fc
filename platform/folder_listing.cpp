#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/name_order.h"

namespace plovik {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The type that the folder's read gave with the name or, for a link and on a file system that
// gives none, the type of what the name leads to; a dangling link is of neither kind.
bool isOfKind(DIR& folder, const dirent& entry, EntryKind kind) {
    unsigned char type = entry.d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(::dirfd(&folder), entry.d_name, &status, 0) != 0) {
            return false;
        }
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    return type == (kind == EntryKind::Folder ? DT_DIR : DT_REG);
}

}  // namespace

// The system's folder read gives each entry's type with its name: in a folder of many files,
// making a path of every entry, as the standard library's listing does, cost more than the read.
Result<std::vector<std::string>> listFolder(const std::string& folder, EntryKind kind) {
    const std::unique_ptr<DIR, FolderCloser> opened(::opendir(folder.c_str()));
    if (!opened) {
        return ioErrorFromErrno(errno);
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;  // the end of the folder leaves it as it is, a failure sets it
        const dirent* entry = ::readdir(opened.get());
        if (entry == nullptr) {
            break;
        }
        if (entry->d_name[0] != '.' && isOfKind(*opened, *entry, kind)) {
            names.emplace_back(entry->d_name);
        }
    }
    if (errno != 0) {
        return ioErrorFromErrno(errno);
    }
    sortNamesIgnoringCase(names);
    return names;
}

}  // namespace plovik
