#pragma once

#include <string>
#include <string_view>

namespace plovik {

// What `--version` prints, as GNU programs word it: the program's name and Plovik's version, then
// the copyright, the licence and the lack of warranty, each on a line of its own.
std::string versionText(std::string_view program);

}  // namespace plovik
