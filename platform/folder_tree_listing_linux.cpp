#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>

#include "platform/file_descriptor.h"
#include "platform/folder_beneath.h"
#include "platform/folder_tree_listing.h"
#include "platform/name_order.h"

namespace plovik {

// Counted among the folders kept while it is open.
struct FolderTreeListing::Folder {
    Folder(FileDescriptor opened, std::size_t pathSize, std::atomic<std::size_t>& keptCount)
        : descriptor(std::move(opened)),
          wayStart(pathSize == 0 ? 0 : pathSize + 1),
          kept(keptCount) {}
    ~Folder() { kept.fetch_sub(1, std::memory_order_relaxed); }

    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    FileDescriptor descriptor;
    std::size_t wayStart;  // where the way from it begins in the path of a folder below it
    std::atomic<std::size_t>& kept;
};

struct FolderTreeListing::Node {
    Node(std::shared_ptr<Folder> nearestKept, std::string pathFromTop)
        : from(std::move(nearestKept)), path(std::move(pathFromTop)) {}

    // The nearest folder on the way that is kept open, until the folder is listed; none for the
    // top. The folder is opened from it by the rest of its path.
    std::shared_ptr<Folder> from;
    std::string path;  // from the top
    // Written by whoever lists the folder, then `listed` under the lock.
    bool listed = false;
    std::vector<std::string> files;
    std::vector<std::unique_ptr<Node>> subfolders;  // in order
    std::vector<UnlistedFolder> unlisted;
};

struct FolderTreeListing::Scratch {
    FolderEntryBuffer entries;
    std::vector<std::string_view> fileNames;
    std::vector<std::string_view> folderNames;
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

FolderTreeListing::FolderTreeListing(std::string top, NameFilter keep, std::size_t threads,
                                     WaitListener whileWaiting)
    : top_(std::move(top)),
      keep_(keep),
      whileWaiting_(std::move(whileWaiting)),
      threads_([this] { stop(); }) {
    order_.push_back(std::make_unique<Node>(nullptr, std::string()));
    toList_.push_back(order_.back().get());
    if (threads_.start(threads, [this](std::size_t /*ordinal*/) { work(); }) == 0) {
        toList_.clear();
        scratch_ = std::make_unique<Scratch>();
    }
}

FolderTreeListing::~FolderTreeListing() {
    stop();
    threads_.join();
}

void FolderTreeListing::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    listed_.notify_all();
}

bool FolderTreeListing::endsWithin(std::chrono::milliseconds limit) {
    stop();
    return threads_.joinWithin(limit);
}

// A listed folder's subfolders go to the threads at once; its data is the steps' from then on.
void FolderTreeListing::work() {
    Scratch scratch;
    while (Node* node = nextToList()) {
        list(*node, scratch);
        {
            const std::lock_guard lock(mutex_);
            std::for_each(node->subfolders.rbegin(), node->subfolders.rend(),
                          [this](const std::unique_ptr<Node>& subfolder) {
                              toList_.push_back(subfolder.get());
                          });
            node->listed = true;
        }
        workAvailable_.notify_all();
        listed_.notify_all();
    }
}

FolderTreeListing::Node* FolderTreeListing::nextToList() {
    std::unique_lock lock(mutex_);
    workAvailable_.wait(lock, [this] { return stopping_ || !toList_.empty(); });
    if (stopping_) {
        return nullptr;
    }
    Node* node = toList_.back();
    toList_.pop_back();
    return node;
}

bool FolderTreeListing::step() {
    if (order_.empty() || stopped()) {
        return false;
    }
    if (scratch_) {
        list(*order_.back(), *scratch_);
    } else if (!waitUntilListed(*order_.back())) {
        return false;
    }
    const std::unique_ptr<Node> node = std::move(order_.back());
    order_.pop_back();
    std::move(node->files.begin(), node->files.end(), std::back_inserter(files_));
    std::move(node->unlisted.begin(), node->unlisted.end(), std::back_inserter(unlisted_));
    std::move(node->subfolders.rbegin(), node->subfolders.rend(), std::back_inserter(order_));
    return !order_.empty();
}

// A failure of a listing thread, which stops the listing, is thrown.
bool FolderTreeListing::stopped() {
    if (const std::exception_ptr failure = threads_.failure()) {
        std::rethrow_exception(failure);
    }
    const std::lock_guard lock(mutex_);
    return stopping_;
}

// False once stopped.
bool FolderTreeListing::waitUntilListed(const Node& node) {
    {
        std::unique_lock lock(mutex_);
        while (!node.listed && !stopping_) {
            listed_.wait(lock);
            if (whileWaiting_ && !node.listed) {
                lock.unlock();
                whileWaiting_(filesFound());
                lock.lock();
            }
        }
    }
    return !stopped();
}

// The top is opened as it is named, a link too: the user chose it. Below it nothing is followed.
void FolderTreeListing::list(Node& node, Scratch& scratch) const {
    const std::shared_ptr<Folder> from = std::move(node.from);
    FileDescriptor opened(from ? openFolderBeneath(from->descriptor.get(),
                                                   node.path.c_str() + from->wayStart, O_RDONLY)
                               : ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.isOpen()) {
        const int failure = errno;
        if (!from || !isGone(failure)) {
            node.unlisted.push_back({node.path, ioErrorFromErrno(failure)});
        }
        return;
    }
    // A subfolder removed after its open reads as gone too: then it is passed over as one that
    // went before it.
    if (const int failure = scratch.entries.read(opened.get()); failure != 0) {
        if (from && isGone(failure)) {
            return;
        }
        node.unlisted.push_back({node.path, ioErrorFromErrno(failure)});
    }
    scratch.fileNames.clear();
    scratch.folderNames.clear();
    for (const FolderEntryBuffer::Entry& entry : scratch.entries.entries()) {
        if (entry.name[0] == '.') {
            continue;
        }
        const TreeEntry kind = kindOf(opened.get(), entry);
        if (kind == TreeEntry::File && keep_(entry.name)) {
            scratch.fileNames.push_back(entry.name);
        } else if (kind == TreeEntry::Folder) {
            scratch.folderNames.push_back(entry.name);
        }
    }
    const std::string prefix = node.path.empty() ? std::string() : node.path + '/';
    addFiles(node, scratch, prefix);
    if (!scratch.folderNames.empty()) {
        addFolders(node, scratch, prefix, nearestKept(std::move(opened), node.path, from));
    }
}

// A folder stays open only while subfolders of it wait to be listed, and only while fewer than
// kKeptFolders are open: past them, its subfolders are opened from the nearest folder kept on
// their way. The top is always kept, since every way begins there.
std::shared_ptr<FolderTreeListing::Folder> FolderTreeListing::nearestKept(
    FileDescriptor opened, const std::string& path, const std::shared_ptr<Folder>& from) const {
    if (keptFolders_.fetch_add(1, std::memory_order_relaxed) < kKeptFolders || !from) {
        return std::make_shared<Folder>(std::move(opened), path.size(), keptFolders_);
    }
    keptFolders_.fetch_sub(1, std::memory_order_relaxed);
    return from;
}

// Each path is made in one allocation: a tree of many files spends much of its listing here.
void FolderTreeListing::addFiles(Node& node, Scratch& scratch, const std::string& prefix) const {
    sortNamesIgnoringCase(scratch.fileNames);
    node.files.reserve(scratch.fileNames.size());
    for (const std::string_view name : scratch.fileNames) {
        if (fitsBelow(top_, prefix.size() + name.size())) {
            std::string& path = node.files.emplace_back();
            path.reserve(prefix.size() + name.size());
            path.append(prefix).append(name);
        }
    }
    filesFound_.fetch_add(node.files.size(), std::memory_order_relaxed);
}

void FolderTreeListing::addFolders(Node& node, Scratch& scratch, const std::string& prefix,
                                   const std::shared_ptr<Folder>& from) const {
    sortNamesIgnoringCase(scratch.folderNames);
    for (const std::string_view name : scratch.folderNames) {
        // A file in it takes a separator and a name at least.
        if (fitsBelow(top_, prefix.size() + name.size() + 2)) {
            node.subfolders.push_back(
                std::make_unique<Node>(from, std::string(prefix).append(name)));
        }
    }
}

}  // namespace plovik
