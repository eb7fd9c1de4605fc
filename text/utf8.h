#pragma once

#include <string_view>

namespace plovik {

// Whether `text` is UTF-8 as a terminal or a window gives it: shortest forms, no surrogates, at
// most U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace plovik
