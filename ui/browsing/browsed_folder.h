#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace plovik {

// What the folder browser shows of a folder: its subfolders in the folder list, its data files
// in the file list.
struct BrowsedFolder {
    std::string path;  // plain and absolute
    std::vector<std::string> subfolders;
    std::vector<std::string> dataFiles;
};

// `folder`'s contents from one read of it, or why it cannot be listed. It may wait as long as the
// file system does: call it off the window's thread.
[[nodiscard]] Result<BrowsedFolder> browseFolder(const std::string& folder);

}  // namespace plovik
