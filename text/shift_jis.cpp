#include "text/shift_jis.h"

namespace plovik::sjis {
namespace {

struct DoubleByteRange {
    unsigned first;  // first capital, as lead byte << 8 | second byte
    unsigned last;
    unsigned toSmall;  // offset of the small letter of `first`
};

// Full-width A-Z, Greek Alpha-Omega and Cyrillic A-Ya; their small letters follow the same order.
// The Cyrillic small letters skip 0x847F (not a valid second byte) after the letter en.
constexpr DoubleByteRange kCapitals[] = {
    {0x8260, 0x8279, 0x8281 - 0x8260},
    {0x839F, 0x83B6, 0x83BF - 0x839F},
    {0x8440, 0x844E, 0x8470 - 0x8440},
    {0x844F, 0x8460, 0x8480 - 0x844F},
};

unsigned lowerDoubleByte(unsigned code) {
    // Every capital has the lead byte 0x82, 0x83 or 0x84.
    if (code < 0x8200 || code >= 0x8500) {
        return code;
    }
    for (const auto& range : kCapitals) {
        if (code >= range.first && code <= range.last) {
            return code + range.toSmall;
        }
    }
    return code;
}

std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string toLower(std::string_view text) {
    std::string lowered(text);
    toLowerInPlace(lowered);
    return lowered;
}

void toLowerInPlace(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isLeadByte(text[i])) {
            text[i] = asciiLower(text[i]);
            continue;
        }
        if (i + 1 == text.size()) {
            break;
        }
        const unsigned code =
            static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
        const unsigned small = lowerDoubleByte(code);
        text[i] = static_cast<char>(small >> 8);
        text[i + 1] = static_cast<char>(small & 0xFF);
        ++i;
    }
}

std::size_t charStartAtOrBefore(std::string_view text, std::size_t limit) {
    std::size_t start = 0;
    for (std::size_t next = 0; next <= limit && next < text.size();
         next += isLeadByte(text[next]) ? 2 : 1) {
        start = next;
    }
    return start;
}

// The key is found with the library's search; a place found at a second byte is passed over.
bool containsAtCharBoundary(std::string_view text, std::string_view key) {
    text = untilNul(text);
    key = untilNul(key);
    if (key.empty()) {
        return false;
    }
    std::size_t charStart = 0;  // the first character start not before the place last found
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
        while (charStart < at) {
            charStart += isLeadByte(text[charStart]) ? 2 : 1;
        }
        if (charStart == at) {
            return true;
        }
    }
    return false;
}

}  // namespace plovik::sjis
