#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/folder_tree_listing.h"
#include "platform/subfolder_cache.h"
#include "search/candidate_feed.h"

namespace plovik {

// The data files of `folder` and of every folder below it, matched as the file list matches a
// folder's files, taken a folder at a time, listed by as many threads as the thread policy gives.
std::unique_ptr<FolderTreeListing> treeFileListing(const std::string& folder);
// With `threads` of its own; with none, each step lists its folder itself.
std::unique_ptr<FolderTreeListing> treeFileListing(
    const std::string& folder, std::size_t threads,
    FolderTreeListing::WaitListener whileWaiting = {});

// A tree's files as its listing takes them, a folder at a time, so that the first files are
// judged while the later folders are still being listed. Each file comes with its folder, opened
// once from the nearest folder on the way to the one before (see SubfolderCache), so a tree's file
// costs one open, as a flat folder's does. Each folder that could not be listed is told to
// `unlisted` as the listing meets it.
class TreeListingFeed : public CandidateFeed {
  public:
    using UnlistedHandler = std::function<void(const UnlistedFolder& folder)>;

    // `top` is the listing's top, open.
    TreeListingFeed(FolderTreeListing& listing, const OpenFolder& top, UnlistedHandler unlisted)
        : listing_(listing), folders_(top), unlisted_(std::move(unlisted)) {}

    std::optional<FedName> next() override;

  private:
    FolderTreeListing& listing_;
    SubfolderCache folders_;
    UnlistedHandler unlisted_;
    std::vector<std::string> folderFiles_;  // of the folders last taken
    std::size_t given_ = 0;
    std::size_t unlistedTold_ = 0;
};

}  // namespace plovik
