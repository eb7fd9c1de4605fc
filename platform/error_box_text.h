#pragma once

#include <string>
#include <string_view>

namespace plovik {

// The message as the error box shows it: a full stop is added unless the message already ends in
// a character whose code is not above that of the full stop, such as ")" or ".".
std::string errorBoxText(std::string_view message);

// The error box title: the executable's file name cut at its first dot, its first character
// unchanged and every later one in lower case.
std::string errorBoxTitle(std::string_view executablePath);

}  // namespace plovik
