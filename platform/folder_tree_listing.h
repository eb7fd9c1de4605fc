#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/folder_listing_buffer.h"
#include "platform/io_error.h"
#include "platform/thread_group.h"

namespace plovik {

// A folder of the tree that could not be listed, and why.
struct UnlistedFolder {
    std::string path;  // relative to the tree's top; empty for the top itself
    IoError error;
};

// The plain files of a folder and of every folder below it, taken one folder at a time so that
// a large tree can be listed between other work. The order is the file list's, depth first: a
// folder's own files, then each of its subfolders in turn; names are sorted without regard to
// case, and hidden ones (leading '.') are left out, files and folders alike. A link to a plain
// file counts as a file; a link to a folder is not followed, so the listing never loops and
// never leaves the tree. A file whose full path would be too long for the system is left out.
//
// Threads of its own list the folders ahead of the steps, each as soon as its parent is listed,
// so that a tree of many folders is listed on every core and with many reads in flight; with
// none, each step lists its folder itself.
//
// However deep the tree, it holds no more than kKeptFolders folders open for the subfolders that
// wait to be listed, and a few more for each thread that lists: a folder past them is opened from
// the nearest one kept on its way, by the rest of its path.
class FolderTreeListing {
  public:
    // A folder waits for its later subfolders while its first is listed, and so does every folder
    // above it: all kept open, a deep chain of folders would take every descriptor there is.
    static constexpr std::size_t kKeptFolders = 16;

    // Keeps the files whose bare name passes `keep`.
    using NameFilter = bool (*)(std::string_view name);
    // Told the files found so far while a step waits for its folder.
    using WaitListener = std::function<void(std::size_t filesFound)>;

    FolderTreeListing(std::string top, NameFilter keep, std::size_t threads,
                      WaitListener whileWaiting = {});
    // Lets the threads finish the folders they are listing and waits for them.
    ~FolderTreeListing();

    FolderTreeListing(const FolderTreeListing&) = delete;
    FolderTreeListing& operator=(const FolderTreeListing&) = delete;

    // Takes the next folder in order, listed by a thread or now; false once every folder is
    // taken, or once stopped. A failure of a listing thread (no memory) is thrown here.
    bool step();
    bool done() const { return order_.empty(); }

    // From any thread: a step that waits returns at once, no step takes a folder any more, and
    // no more folders are listed. A thread held up inside a folder's listing ends when the system
    // lets it go.
    void stop();
    // Whether stopped, by `stop` or by a failure of a listing thread, which is then thrown.
    bool stopped();
    // Stops, and gives whether every thread has ended within `limit`.
    bool endsWithin(std::chrono::milliseconds limit);

    // The data files found so far by the steps and the threads, whichever folder they are in.
    std::size_t filesFound() const { return filesFound_.load(std::memory_order_relaxed); }

    // The files taken so far, each as its path relative to the top, parts joined by '/'.
    std::size_t fileCount() const { return files_.size(); }
    std::vector<std::string> takeFiles() { return std::move(files_); }

    const std::vector<UnlistedFolder>& unlisted() const { return unlisted_; }

  private:
    struct Folder;   // an open folder whose subfolders wait to be opened from it
    struct Node;     // a folder of the tree, until the steps have taken it
    struct Scratch;  // what listing a folder reuses from one folder to the next

    void work();
    Node* nextToList();
    void list(Node& node, Scratch& scratch) const;
    void addFiles(Node& node, Scratch& scratch, const std::string& prefix) const;
    void addFolders(Node& node, Scratch& scratch, const std::string& prefix,
                    const std::shared_ptr<Folder>& from) const;
    std::shared_ptr<Folder> nearestKept(FileDescriptor opened, const std::string& path,
                                        const std::shared_ptr<Folder>& from) const;
    bool waitUntilListed(const Node& node);

    std::string top_;
    NameFilter keep_;
    WaitListener whileWaiting_;
    mutable std::atomic<std::size_t> filesFound_ = 0;
    mutable std::atomic<std::size_t> keptFolders_ = 0;  // before the folders that count in it
    // The folders not taken yet, the next last. Only the steps change it.
    std::vector<std::unique_ptr<Node>> order_;
    std::unique_ptr<Scratch> scratch_;  // for the steps that list their folder themselves
    std::vector<std::string> files_;
    std::vector<UnlistedFolder> unlisted_;

    // What the threads share with the steps, under the lock.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable listed_;
    std::vector<Node*> toList_;  // the next last: depth first, as the steps take them
    bool stopping_ = false;
    ThreadGroup threads_;  // last: they end before what they use
};

}  // namespace plovik
