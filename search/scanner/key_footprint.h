#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plovik {

// What a file's own bytes must hold for one of its values to contain the key. A value matches
// when its lowered form holds the lowered key at a character start, and lowering keeps every
// character's length and lead byte and only turns a capital into its small letter: so the
// value's bytes there are, one by one, the lowered key's byte or the capital it comes from.
// Values are stretches of the file as it stands, so a file without such a run of bytes has no
// value that matches, whatever its headers say.
class KeyFootprint {
  public:
    // For the empty key, which matches nothing.
    KeyFootprint() = default;
    // `key` in Shift-JIS, as the search box gives it.
    explicit KeyFootprint(std::string_view key);

    // The lowered key up to its first NUL: what a lowered value is searched for.
    const std::string& loweredKey() const { return lowered_; }

    // False when no stretch of `bytes` can be a value that contains the key.
    bool mayOccurIn(std::string_view bytes) const;

  private:
    const char* findAnchor(const char* from, const char* to) const;
    bool occursAt(const char* start) const;

    std::string lowered_;
    std::string capitals_;    // at each place, the byte that lowers to `lowered_`'s, or that byte
    std::size_t anchor_ = 0;  // the place looked for first: the one whose bytes are the rarest
};

}  // namespace plovik
