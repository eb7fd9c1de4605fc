#pragma once

#include <string>
#include <string_view>

// Shift-JIS (CP932) byte strings: the character structure the rest of Plovik relies on.
namespace plovik::sjis {

// A byte 0x81-0x9F or 0xE0-0xFC starts a double-byte character; the byte after it is its second
// byte, whatever its value.
constexpr bool isLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool isAsciiUpper(char byte) {
    return byte >= 'A' && byte <= 'Z';
}

constexpr char asciiLower(char byte) {
    return isAsciiUpper(byte) ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Lower-cases a string character by character, as the Japanese locale does: single-byte A-Z, and
// among the double-byte characters the full-width Latin, Greek and Cyrillic capitals. No other
// byte or character changes, and a second byte is never taken for a letter of its own.
std::string toLower(std::string_view text);
void toLowerInPlace(std::string& text);

// The last position at or before `limit` where a character of `text` starts.
std::size_t charStartAtOrBefore(std::string_view text, std::size_t limit);

// True when `key` occurs in `text` at a position where a character starts. Both strings end at
// their first NUL; an empty key or an empty text never matches.
bool containsAtCharBoundary(std::string_view text, std::string_view key);

}  // namespace plovik::sjis
