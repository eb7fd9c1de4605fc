#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between the UTF-8 of the windows and terminals and the Shift-JIS (CP932) of the data.
namespace plovik::sjis {

// Empty when the text holds a character that Shift-JIS cannot represent.
std::optional<std::string> fromUtf8(std::string_view utf8);

// Bytes that are not valid Shift-JIS become U+FFFD.
std::string toUtf8(std::string_view shiftJis);

}  // namespace plovik::sjis
