/*
 * Turns the text of a settings value into a 32-bit signed integer, or nothing when the text is not
 * one. parseIniInteger strips leading spaces and one sign. After a hexadecimal prefix,
 * parseMagnitude bounds the digits at 0xFFFFFFFF and the bits are taken as signed; otherwise
 * decimal digits are bounded by the int32 range on the side of the sign.
 */
#include "settings/ini_number.h"

#include <limits>

namespace plovik {
namespace {

// Starting at base makes any character that is no digit fail the range check, as does 'a' in base
// 10 or '9' in base 8.
std::optional<unsigned> digitValue(char c, unsigned base) {
    unsigned value = base;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
    }
    if (value >= base) {
        return std::nullopt;
    }
    return value;
}

// The magnitude written by `digits`, when there is at least one digit and it stays at or below
// `limit`.
std::optional<std::uint64_t> parseMagnitude(std::string_view digits, unsigned base,
                                            std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        const auto digit = digitValue(c, base);
        if (!digit) {
            return std::nullopt;
        }
        magnitude = magnitude * base + *digit;
        // Checking after every digit keeps magnitude at most limit times base plus base, far below
        // the 64-bit range.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return magnitude;
}

// Removes a hexadecimal prefix from the front of `text`; true when there was one.
bool consumeHexPrefix(std::string_view& text) {
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (consumeHexPrefix(text)) {
        const auto pattern = parseMagnitude(text, 16, std::numeric_limits<std::uint32_t>::max());
        if (!pattern) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint32_t>(*pattern);
        // Negation wraps modulo 2^32, so "-$1" gives 0xFFFFFFFF, that is -1.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // A negative value may reach 2147483648, so "-2147483648" reads as the int32 minimum.
    const auto magnitude = parseMagnitude(text, 10, negative ? kLargest + 1 : kLargest);
    if (!magnitude) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace plovik
