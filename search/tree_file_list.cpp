#include "search/tree_file_list.h"

#include <algorithm>
#include <thread>

#include "search/data_file_names.h"

namespace plovik {

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder) {
    return treeFileListing(folder, std::max(std::thread::hardware_concurrency(), 1U));
}

std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder, std::size_t threads) {
    return std::make_unique<FolderTreeListing>(folder, matchesDataFileMask, threads);
}

std::optional<std::string_view> TreeListingFeed::next() {
    while (given_ == folderFiles_.size()) {
        if (listing_.done()) {
            return std::nullopt;
        }
        listing_.step();
        for (; unlistedTold_ < listing_.unlisted().size(); ++unlistedTold_) {
            unlisted_(listing_.unlisted()[unlistedTold_]);
        }
        folderFiles_ = listing_.takeFiles();
        given_ = 0;
    }
    return folderFiles_[given_++];
}

}  // namespace plovik
