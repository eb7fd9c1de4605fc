#pragma once

#include <string>

namespace plovik {

// The Windows form of the absolute `unixPath` that Wine maps back to the same file, as
// `winepath -w` gives it: the drive of the Wine prefix ($WINEPREFIX, else ~/.wine) whose root is
// the deepest folder above the path (compared as files, so links lead to the same drive), then
// the rest with backslashes: "Z:\home\user\song.tav". Before Wine's first run there is no prefix
// yet, and the root is taken as drive Z:, which Wine then creates for it. Any other path
// (empty, relative) is returned as it is.
std::string wineWindowsPath(const std::string& unixPath);

}  // namespace plovik
