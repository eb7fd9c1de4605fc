#include "search/candidates/tree_file_list.h"

#include "search/candidates/data_file_names.h"
#include "search/request/thread_policy.h"

namespace plovik {

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder) {
    return treeFileListing(folder, listingThreadsForThisMachine());
}

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder, std::size_t threads,
                                                   FolderTreeListing::WaitListener whileWaiting) {
    return std::make_unique<FolderTreeListing>(folder, matchesDataFileMask, threads,
                                               std::move(whileWaiting));
}

namespace {

// A folder as the feed hands it out: counted among those given while a file holds it.
struct GivenFolder {
    GivenFolder(std::shared_ptr<const OpenFolder> given,
                std::shared_ptr<std::atomic<std::size_t>> givenCount)
        : folder(std::move(given)), count(std::move(givenCount)) {
        count->fetch_add(1, std::memory_order_relaxed);
    }
    ~GivenFolder() { count->fetch_sub(1, std::memory_order_relaxed); }

    GivenFolder(const GivenFolder&) = delete;
    GivenFolder& operator=(const GivenFolder&) = delete;

    std::shared_ptr<const OpenFolder> folder;
    std::shared_ptr<std::atomic<std::size_t>> count;
};

}  // namespace

// A folder gone since it was listed gives its files no folder: they are then looked for as any
// name is, and not found.
std::optional<FedName> TreeListingFeed::next() {
    while (given_ == folderFiles_.size()) {
        if (listing_.done() || listing_.stopped()) {
            return std::nullopt;
        }
        listing_.step();
        for (; unlistedTold_ < listing_.unlisted().size(); ++unlistedTold_) {
            unlisted_(listing_.unlisted()[unlistedTold_]);
        }
        folderFiles_ = listing_.takeFiles();
        given_ = 0;
    }
    const std::string& name = folderFiles_[given_++];
    const std::optional<FileBeneath> place = folders_.locate(name);
    return FedName{name, place ? handOut(place->held) : nullptr};
}

// The files of one folder come one after the other, and share what they hold of it.
std::shared_ptr<const OpenFolder> TreeListingFeed::handOut(
    const std::shared_ptr<const OpenFolder>& folder) {
    if (folder == nullptr) {
        return nullptr;
    }
    if (folder.get() == lastGiven_.get()) {
        return lastGiven_;
    }
    if (givenFolders_->load(std::memory_order_relaxed) >= kGivenFolders) {
        return nullptr;
    }
    const auto given = std::make_shared<const GivenFolder>(folder, givenFolders_);
    lastGiven_ = std::shared_ptr<const OpenFolder>(given, given->folder.get());
    return lastGiven_;
}

}  // namespace plovik
