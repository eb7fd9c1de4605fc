#pragma once

#include <string_view>

namespace plovik {

// Which names are data files, in the two places that ask. The folder's file list takes
// "*.tav;*.txt" in any letter case, as the system's wildcard does; a run compares the extension as
// written, case included. So a SONG.TAV is listed, and copied by an empty key, but never scanned.
// Both rules are deliberate: do not make one follow the other.
bool matchesDataFileMask(std::string_view name);
bool hasScannedExtension(std::string_view name);

}  // namespace plovik
