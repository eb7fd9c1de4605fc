#include "search/tree_file_list.h"

#include "search/data_file_names.h"
#include "search/thread_policy.h"

namespace plovik {

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder) {
    return treeFileListing(folder, listingThreadsForThisMachine());
}

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder, std::size_t threads,
                                                   FolderTreeListing::WaitListener whileWaiting) {
    return std::make_unique<FolderTreeListing>(folder, matchesDataFileMask, threads,
                                               std::move(whileWaiting));
}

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
    return FedName{name, place ? place->held : nullptr};
}

}  // namespace plovik
