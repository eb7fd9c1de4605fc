#pragma once

#include <string>
#include <string_view>

namespace plovik {

// The file a double-click on a search result opens: the searched folder and the entry, the
// separator always inserted, so a root gives "//entry" as in the search run.
std::string resultTarget(std::string_view searchDir, std::string_view entry);

// The file a double-click on the folder file list opens: no separator is added after a folder
// that already ends with one. With no file selected (an empty name) the target is empty, and the
// player gets the switches alone.
std::string fileListTarget(std::string_view folder, std::string_view name);

}  // namespace plovik
