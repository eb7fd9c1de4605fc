#pragma once

#include <string>

#include "platform/folder_tree_listing.h"

namespace plovik {

// The data files of `folder` and of every folder below it, matched as the file list matches a
// folder's files, listed a folder at a time.
FolderTreeListing treeFileListing(const std::string& folder);

}  // namespace plovik
