#include "platform/folder_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/name_order.h"

namespace plovik {

FolderEntries::FolderEntries(const std::string& folder, EntryKind kind)
    : folder_(::opendir(folder.c_str())), kind_(kind) {
    if (!folder_) {
        error_ = ioErrorFromErrno(errno);
    }
}

// The system's folder read gives each entry's type with its name: in a folder of many files,
// making a path of every entry, as the standard library's listing does, cost more than the read.
std::optional<std::string_view> FolderEntries::next() {
    while (folder_) {
        errno = 0;  // the end of the folder leaves it as it is, a failure sets it
        const dirent* entry = ::readdir(folder_.get());
        if (entry == nullptr) {
            if (errno != 0) {
                error_ = ioErrorFromErrno(errno);
            }
            folder_.reset();
            break;
        }
        if (entry->d_name[0] != '.' && isOfKind(*entry)) {
            return std::string_view(entry->d_name);
        }
    }
    return std::nullopt;
}

// The type that the folder's read gave with the name or, for a link and on a file system that
// gives none, the type of what the name leads to; a dangling link is of neither kind.
bool FolderEntries::isOfKind(const dirent& entry) const {
    unsigned char type = entry.d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(::dirfd(folder_.get()), entry.d_name, &status, 0) != 0) {
            return false;
        }
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    return type == (kind_ == EntryKind::Folder ? DT_DIR : DT_REG);
}

Result<std::vector<std::string>> listFolder(const std::string& folder, EntryKind kind) {
    FolderEntries entries(folder, kind);
    std::vector<std::string> names;
    while (const std::optional<std::string_view> name = entries.next()) {
        names.emplace_back(*name);
    }
    if (entries.error()) {
        return *entries.error();
    }
    sortNamesIgnoringCase(names);
    return names;
}

}  // namespace plovik
