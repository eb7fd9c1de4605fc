#include "search/scanner/key_footprint.h"

#include <algorithm>
#include <cstring>

#include "search/scanner/byte_search.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

// The second byte that lowers to `small` after `lead`, or `small` itself when no capital does.
// Run only when the key changes, so a plain walk over the second bytes will do.
char capitalSecondByte(char lead, char small) {
    const std::string lowered{lead, small};
    for (int second = 0x40; second <= 0xFC; ++second) {
        const char candidate = static_cast<char>(second);
        if (candidate != small && sjis::toLower(std::string{lead, candidate}) == lowered) {
            return candidate;
        }
    }
    return small;
}

// How often a byte turns up in data files, roughly: the notes, lengths, octave and volume marks
// of the music data and the line breaks are everywhere, and so are the lead bytes of kana and
// Japanese punctuation in the headers; other ASCII text is less frequent, the rest rarer still.
int commonness(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (std::string_view(" \t\r\n0123456789abcdefgloqrtv<>[]+-.&^@").find(byte) !=
            std::string_view::npos ||
        (b >= 0x81 && b <= 0x83)) {
        return 2;
    }
    return b < 0x80 ? 1 : 0;
}

}  // namespace

KeyFootprint::KeyFootprint(std::string_view key) {
    lowered_ = sjis::toLower(key.substr(0, key.find('\0')));
    capitals_ = lowered_;
    for (std::size_t i = 0; i < lowered_.size(); ++i) {
        if (!sjis::isLeadByte(lowered_[i])) {
            if (lowered_[i] >= 'a' && lowered_[i] <= 'z') {
                capitals_[i] = static_cast<char>(lowered_[i] - 'a' + 'A');
            }
        } else if (i + 1 < lowered_.size()) {
            capitals_[i + 1] = capitalSecondByte(lowered_[i], lowered_[i + 1]);
            ++i;
        }
    }
    const auto rarity = [this](std::size_t i) {
        return std::max(commonness(lowered_[i]), commonness(capitals_[i]));
    };
    for (std::size_t i = 1; i < lowered_.size(); ++i) {
        if (rarity(i) < rarity(anchor_)) {
            anchor_ = i;
        }
    }
}

bool KeyFootprint::mayOccurIn(std::string_view bytes) const {
    const std::size_t size = lowered_.size();
    if (size == 0 || bytes.size() < size) {
        return false;
    }
    // The anchor's byte is looked for only where the whole key would still fit around it.
    const char* from = bytes.data() + anchor_;
    const char* const to = bytes.data() + bytes.size() - (size - 1 - anchor_);
    while (const char* hit = findAnchor(from, to)) {
        if (occursAt(hit - anchor_)) {
            return true;
        }
        from = hit + 1;
    }
    return false;
}

// A byte that has no capital form is looked for with the library's search, which is faster.
const char* KeyFootprint::findAnchor(const char* from, const char* to) const {
    const char small = lowered_[anchor_];
    const char capital = capitals_[anchor_];
    if (small == capital) {
        return static_cast<const char*>(
            std::memchr(from, small, static_cast<std::size_t>(to - from)));
    }
    return findEitherByte(from, to, small, capital);
}

bool KeyFootprint::occursAt(const char* start) const {
    for (std::size_t i = 0; i < lowered_.size(); ++i) {
        if (start[i] != lowered_[i] && start[i] != capitals_[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace plovik
