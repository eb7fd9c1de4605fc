#pragma once

#include <string>
#include <vector>

namespace plovik {

// Plain files (symlinks to plain files count) of `folder` matching "*.tav;*.txt" without regard
// to case, no folders, no hidden files (leading '.'), sorted without regard to case. A folder
// that cannot be listed has no files.
std::vector<std::string> listFolderFiles(const std::string& folder);

}  // namespace plovik
