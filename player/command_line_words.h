#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// Splits the arguments part of a command line into words the way a Windows program's C runtime
// does, so a program started here receives the words it would receive there. Spaces and tabs
// separate words; double quotes group and are dropped; 2n backslashes before a quote give n
// backslashes and the quote groups, 2n+1 give n backslashes and a literal quote; a doubled quote
// inside a quoted run gives a literal quote; every other backslash is literal.
std::vector<std::string> splitCommandLineWords(std::string_view commandLine);

}  // namespace plovik
