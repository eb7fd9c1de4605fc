#include "platform/folder_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/folder_listing_buffer.h"
#include "platform/name_order.h"

namespace plovik {
namespace {

// The type that the folder's read gave with the name or, for a link and on a file system that
// gives none, the type of what the name leads to; a dangling link is of neither kind.
bool isOfKind(int folder, const char* name, unsigned char type, EntryKind kind) {
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, name, &status, 0) != 0) {
            return false;
        }
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    return type == (kind == EntryKind::Folder ? DT_DIR : DT_REG);
}

bool isListed(int folder, const char* name, unsigned char type, EntryKind kind) {
    return name[0] != '.' && isOfKind(folder, name, type, kind);
}

}  // namespace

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
        if (isListed(::dirfd(folder_.get()), entry->d_name, entry->d_type, kind_)) {
            return std::string_view(entry->d_name);
        }
    }
    return std::nullopt;
}

// The folder is read whole and its names sorted where they were read, then copied out once, in
// order: a large folder's listing waits for the sort.
Result<std::vector<std::string>> listFolder(const std::string& folder, EntryKind kind) {
    const FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.isOpen()) {
        return ioErrorFromErrno(errno);
    }
    FolderEntryBuffer entries;
    if (const int failure = entries.read(opened.get()); failure != 0) {
        return ioErrorFromErrno(failure);
    }
    std::vector<std::string_view> names;
    for (const FolderEntryBuffer::Entry& entry : entries.entries()) {
        if (isListed(opened.get(), entry.name.data(), entry.type, kind)) {
            names.push_back(entry.name);
        }
    }
    sortNamesIgnoringCase(names);
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace plovik
