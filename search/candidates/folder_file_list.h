#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_listing.h"
#include "search/candidates/candidate_feed.h"

namespace plovik {

// Plain files (symlinks to plain files count) of `folder` matching "*.tav;*.txt" without regard
// to case, no folders, no hidden files (leading '.'), sorted without regard to case. A folder
// that cannot be listed has no files.
std::vector<std::string> listFolderFiles(const std::string& folder);
// Those of a folder's plain files, as listed, that match the mask.
std::vector<std::string> dataFilesAmong(std::vector<std::string> plainFiles);

// The same files, in the order the system lists them, read as they are asked for.
class FolderDataFiles : public CandidateFeed {
  public:
    explicit FolderDataFiles(const std::string& folder) : entries_(folder, EntryKind::PlainFile) {}

    std::optional<FedName> next() override;
    // The folder could not be listed to its end: it has no files.
    bool failed() const { return entries_.error().has_value(); }

  private:
    FolderEntries entries_;
};

}  // namespace plovik
