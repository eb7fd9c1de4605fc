#include "search/tree_file_list.h"

#include "search/data_file_names.h"

namespace plovik {

FolderTreeListing treeFileListing(const std::string& folder) {
    return FolderTreeListing(folder, matchesDataFileMask);
}

}  // namespace plovik
