/*
 * Reads a folder once after making its path plain, and keeps its subfolders and only the data
 * files among its plain files. A listing error is returned as it came.
 */
#include "ui/browsing/browsed_folder.h"

#include "platform/folder_listing.h"
#include "platform/folder_path.h"
#include "search/candidates/folder_file_list.h"

namespace plovik {

Result<BrowsedFolder> browseFolder(const std::string& folder) {
    std::string path = normalFolder(folder);
    auto contents = listFolderContents(path);
    if (!contents) {
        return contents.error();
    }
    return BrowsedFolder{std::move(path), std::move(contents->folders),
                         dataFilesAmong(std::move(contents->plainFiles))};
}

}  // namespace plovik
