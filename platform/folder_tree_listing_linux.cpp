#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/file_descriptor.h"
#include "platform/folder_tree_listing.h"
#include "platform/name_order.h"

namespace plovik {

struct FolderTreeListing::Folder {
    FileDescriptor descriptor;
};

namespace {

enum class TreeEntry { File, Folder, Other };

// What a link leads to counts only when it is a plain file: a folder is not followed.
TreeEntry linkedKind(int folder, const char* name) {
    struct stat status {};
    return ::fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode) ? TreeEntry::File
                                                                               : TreeEntry::Other;
}

// The type that the folder's read gave with the name, or on a file system that gives none the
// type that a look-up gives.
TreeEntry kindOf(int folder, const FolderEntryBuffer::Entry& entry) {
    unsigned char type = entry.type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, entry.name.data(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return TreeEntry::Other;
        }
        type = S_ISDIR(status.st_mode)   ? DT_DIR
               : S_ISREG(status.st_mode) ? DT_REG
               : S_ISLNK(status.st_mode) ? DT_LNK
                                         : DT_UNKNOWN;
    }
    switch (type) {
        case DT_REG:
            return TreeEntry::File;
        case DT_DIR:
            return TreeEntry::Folder;
        case DT_LNK:
            return linkedKind(folder, entry.name.data());
        default:
            return TreeEntry::Other;
    }
}

// A subfolder that is gone, or has become a link or a file, since its folder was read.
bool isGone(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR || errorNumber == ELOOP;
}

// A path the system could not take whole is left out rather than cut: the full path is the top,
// a separator and the relative path.
bool fitsBelow(const std::string& top, std::size_t relativeSize) {
    return top.size() + 1 + relativeSize <= PATH_MAX - 1;
}

}  // namespace

FolderTreeListing::FolderTreeListing(std::string top, NameFilter keep)
    : top_(std::move(top)), keep_(keep) {
    pending_.push_back({nullptr, top_, std::string()});
}

FolderTreeListing::~FolderTreeListing() = default;

bool FolderTreeListing::step() {
    if (pending_.empty()) {
        return false;
    }
    const Pending next = std::move(pending_.back());
    pending_.pop_back();
    list(next);
    return !pending_.empty();
}

// The top is opened as it is named, a link too: the user chose it. Below it nothing is followed.
// A folder stays open only while subfolders of it wait to be listed.
void FolderTreeListing::list(const Pending& folder) {
    FileDescriptor opened(folder.parent
                              ? ::openat(folder.parent->descriptor.get(), folder.name.c_str(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : ::open(folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.isOpen()) {
        const int failure = errno;
        if (!folder.parent || !isGone(failure)) {
            unlisted_.push_back({folder.path, ioErrorFromErrno(failure)});
        }
        return;
    }
    if (const int failure = entries_.read(opened.get()); failure != 0) {
        unlisted_.push_back({folder.path, ioErrorFromErrno(failure)});
    }
    fileNames_.clear();
    folderNames_.clear();
    for (const FolderEntryBuffer::Entry& entry : entries_.entries()) {
        if (entry.name[0] == '.') {
            continue;
        }
        const TreeEntry kind = kindOf(opened.get(), entry);
        if (kind == TreeEntry::File && keep_(entry.name)) {
            fileNames_.push_back(entry.name);
        } else if (kind == TreeEntry::Folder) {
            folderNames_.push_back(entry.name);
        }
    }
    const std::string prefix = folder.path.empty() ? std::string() : folder.path + '/';
    addFiles(prefix);
    if (!folderNames_.empty()) {
        addFolders(std::make_shared<Folder>(Folder{std::move(opened)}), prefix);
    }
}

// Each path is made in one allocation: a tree of many files spends much of its listing here.
void FolderTreeListing::addFiles(const std::string& prefix) {
    sortNamesIgnoringCase(fileNames_);
    for (const std::string_view name : fileNames_) {
        if (fitsBelow(top_, prefix.size() + name.size())) {
            std::string& path = files_.emplace_back();
            path.reserve(prefix.size() + name.size());
            path.append(prefix).append(name);
        }
    }
}

void FolderTreeListing::addFolders(const std::shared_ptr<Folder>& folder,
                                   const std::string& prefix) {
    sortNamesIgnoringCase(folderNames_);
    std::for_each(folderNames_.rbegin(), folderNames_.rend(), [&](std::string_view name) {
        // A file in it takes a separator and a name at least.
        if (fitsBelow(top_, prefix.size() + name.size() + 2)) {
            pending_.push_back({folder, std::string(name), std::string(prefix).append(name)});
        }
    });
}

}  // namespace plovik
