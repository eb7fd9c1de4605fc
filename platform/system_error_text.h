#pragma once

#include <string>

namespace plovik {

// The C library's words for a system error number, in the language of the locale the program has
// set (English until it calls setlocale): "No such file or directory".
std::string systemErrorText(int errorNumber);

}  // namespace plovik
