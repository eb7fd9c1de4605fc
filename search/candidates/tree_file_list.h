#pragma once

#include <atomic>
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
#include "search/candidates/candidate_feed.h"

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

    // The folders that the files given and not yet let go may hold, at most: a run asks for
    // hundreds of files ahead, and in a tree of small folders each would hold a folder of its
    // own. A file given past them comes without its folder, which its judge then opens itself.
    static constexpr std::size_t kGivenFolders = 16;

    // `top` is the listing's top, open.
    TreeListingFeed(FolderTreeListing& listing, const OpenFolder& top, UnlistedHandler unlisted)
        : listing_(listing), folders_(top), unlisted_(std::move(unlisted)) {}

    std::optional<FedName> next() override;

  private:
    std::shared_ptr<const OpenFolder> handOut(const std::shared_ptr<const OpenFolder>& folder);

    FolderTreeListing& listing_;
    SubfolderCache folders_;
    // The folder given last, and how many given folders are held, by the files or by the feed.
    std::shared_ptr<const OpenFolder> lastGiven_;
    std::shared_ptr<std::atomic<std::size_t>> givenFolders_ =
        std::make_shared<std::atomic<std::size_t>>(0);
    UnlistedHandler unlisted_;
    std::vector<std::string> folderFiles_;  // of the folders last taken
    std::size_t given_ = 0;
    std::size_t unlistedTold_ = 0;
};

}  // namespace plovik
