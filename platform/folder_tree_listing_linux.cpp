#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/folder_tree_listing.h"
#include "platform/name_order.h"

namespace plovik {

struct FolderTreeListing::Folder {
    explicit Folder(DIR* opened) : stream(opened) {}
    ~Folder() { ::closedir(stream); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    DIR* stream;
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
TreeEntry kindOf(int folder, const dirent& entry) {
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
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
            return linkedKind(folder, entry.d_name);
        default:
            return TreeEntry::Other;
    }
}

// A subfolder that is gone, or has become a link or a file, since its folder was read.
bool isGone(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR || errorNumber == ELOOP;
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
void FolderTreeListing::list(const Pending& folder) {
    const int descriptor = folder.parent
                               ? ::openat(::dirfd(folder.parent->stream), folder.name.c_str(),
                                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                               : ::open(folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* stream = descriptor < 0 ? nullptr : ::fdopendir(descriptor);
    if (stream == nullptr) {
        const int failure = errno;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (!folder.parent || !isGone(failure)) {
            unlisted_.push_back({folder.path, ioErrorFromErrno(failure)});
        }
        return;
    }
    const auto self = std::make_shared<Folder>(stream);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (;;) {
        errno = 0;  // the end of the folder leaves it as it is, a failure sets it
        const dirent* entry = ::readdir(stream);
        if (entry == nullptr) {
            break;
        }
        if (entry->d_name[0] == '.') {
            continue;
        }
        const TreeEntry kind = kindOf(::dirfd(stream), *entry);
        if (kind == TreeEntry::File && keep_(entry->d_name)) {
            files.emplace_back(entry->d_name);
        } else if (kind == TreeEntry::Folder) {
            folders.emplace_back(entry->d_name);
        }
    }
    if (errno != 0) {
        unlisted_.push_back({folder.path, ioErrorFromErrno(errno)});
    }
    add(self, folder.path, std::move(files), std::move(folders));
}

// A path the system could not take whole is left out rather than cut: the full path is the top,
// a separator and the relative path.
void FolderTreeListing::add(const std::shared_ptr<Folder>& folder, const std::string& path,
                            std::vector<std::string> files, std::vector<std::string> folders) {
    const std::size_t longest = PATH_MAX - 1;
    const std::string prefix = path.empty() ? std::string() : path + '/';
    const auto fits = [&](std::size_t relative) { return top_.size() + 1 + relative <= longest; };
    sortNamesIgnoringCase(files);
    for (std::string& name : files) {
        if (fits(prefix.size() + name.size())) {
            files_.push_back(prefix + name);
        }
    }
    sortNamesIgnoringCase(folders);
    std::for_each(folders.rbegin(), folders.rend(), [&](std::string& name) {
        // A file in it takes a separator and a name at least.
        if (fits(prefix.size() + name.size() + 2)) {
            std::string subpath = prefix + name;
            pending_.push_back({folder, std::move(name), std::move(subpath)});
        }
    });
}

}  // namespace plovik
