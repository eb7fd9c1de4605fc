#include "platform/folder_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/folder_listing_buffer.h"
#include "platform/name_order.h"

namespace plovik {
namespace {

// The kind that the folder's read gave with the name or, for a link and on a file system that
// gives none, the kind of what the name leads to; a dangling link, a device or a pipe is of none.
std::optional<EntryKind> kindOf(int folder, const char* name, unsigned char type) {
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, name, &status, 0) != 0) {
            return std::nullopt;
        }
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
        return EntryKind::Folder;
    }
    if (type == DT_REG) {
        return EntryKind::PlainFile;
    }
    return std::nullopt;
}

bool isListed(int folder, const char* name, unsigned char type, EntryKind kind) {
    return name[0] != '.' && kindOf(folder, name, type) == kind;
}

std::vector<std::string> sortedCopies(std::vector<std::string_view>& names) {
    sortNamesIgnoringCase(names);
    return {names.begin(), names.end()};
}

// The folder is read whole and its names sorted where they were read, then copied out once, in
// order: a large folder's listing waits for the sort. `take` is handed each visible entry, whose
// name lives in `entries`.
template <typename Take>
Result<void> readFolder(const std::string& folder, FolderEntryBuffer& entries, Take take) {
    const FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.isOpen()) {
        return ioErrorFromErrno(errno);
    }
    if (const int failure = entries.read(opened.get()); failure != 0) {
        return ioErrorFromErrno(failure);
    }
    for (const FolderEntryBuffer::Entry& entry : entries.entries()) {
        if (entry.name[0] != '.') {
            take(entry.name, kindOf(opened.get(), entry.name.data(), entry.type));
        }
    }
    return {};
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

Result<std::vector<std::string>> listFolder(const std::string& folder, EntryKind kind) {
    FolderEntryBuffer entries;
    std::vector<std::string_view> names;
    const auto read =
        readFolder(folder, entries, [&](std::string_view name, std::optional<EntryKind> of) {
            if (of == kind) {
                names.push_back(name);
            }
        });
    if (!read) {
        return read.error();
    }
    return sortedCopies(names);
}

Result<FolderContents> listFolderContents(const std::string& folder) {
    std::vector<std::string_view> folders;
    std::vector<std::string_view> plainFiles;
    FolderEntryBuffer entries;
    const auto read =
        readFolder(folder, entries, [&](std::string_view name, std::optional<EntryKind> of) {
            if (of) {
                (*of == EntryKind::Folder ? folders : plainFiles).push_back(name);
            }
        });
    if (!read) {
        return read.error();
    }
    return FolderContents{sortedCopies(folders), sortedCopies(plainFiles)};
}

}  // namespace plovik
