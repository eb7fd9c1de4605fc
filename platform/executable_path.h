#pragma once

#include <string>

namespace plovik {

// The full path of the running program, as the file system spells it.
std::string executablePath();

// The folder of the running program, with a trailing separator.
std::string executableFolder();

}  // namespace plovik
