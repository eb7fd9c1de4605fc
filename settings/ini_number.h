#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plovik {

// Reads an integer value of the settings file: leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x". Nothing may follow the digits. Decimal
// values must lie in the 32-bit signed range; hexadecimal ones are 32-bit patterns, so
// "$FFFFFFFF" reads as -1. Anything else is not a number.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

}  // namespace plovik
