#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "search/request/field_alias_table.h"

namespace plovik {

// The header words that begin with the word being assembled. Narrowed byte by byte as the word
// grows, it tells at once whether the word is still worth assembling and whether it is whole.
class AliasPrefixes {
  public:
    // Those that begin with `word`.
    static AliasPrefixes of(std::string_view word);
    static AliasPrefixes none() { return AliasPrefixes(0, 0, false); }

    // For the empty word: every alias.
    AliasPrefixes() : AliasPrefixes(0, static_cast<std::uint8_t>(kFieldAliases.size()), false) {}

    // `word` grew by its last byte; it held the rest when these were found. Inline: it runs for
    // every byte of every header word.
    void narrow(std::string_view word);

    bool any() const { return begin_ < end_; }

    // True when an alias equals the word these were found for.
    bool includesWhole() const { return whole_; }

    // The place in `kFieldAliases` of the alias that equals the word these were found for.
    std::optional<std::size_t> wholeAlias() const;

  private:
    AliasPrefixes(std::uint8_t begin, std::uint8_t end, bool whole)
        : begin_(begin), end_(end), whole_(whole) {}

    // A range of the aliases in byte order, where those sharing a beginning stand together.
    std::uint8_t begin_;
    std::uint8_t end_;
    bool whole_;  // the first of the range is the word itself
};

namespace alias_order {

// The aliases sorted bytewise: a word and every alias that begins with it are neighbours, the
// word itself, when it is an alias, first.
extern const std::array<std::string_view, kFieldAliases.size()> kSorted;

// For each byte, the range of `kSorted` that begins with it: after a star, most words end at
// their first byte, which this answers at once.
extern const std::array<std::pair<std::uint8_t, std::uint8_t>, 256> kByFirstByte;

}  // namespace alias_order

// All in the range share the word's beginning: the one that ends there comes first, the others
// follow in the order of their byte at `at`. The ranges past the first byte hold a few aliases at
// most, so they are walked, not halved.
inline void AliasPrefixes::narrow(std::string_view word) {
    const std::size_t at = word.size() - 1;
    const auto byte = static_cast<unsigned char>(word.back());
    const auto& sorted = alias_order::kSorted;
    if (at == 0) {
        begin_ = alias_order::kByFirstByte[byte].first;
        end_ = alias_order::kByFirstByte[byte].second;
        whole_ = begin_ < end_ && sorted[begin_].size() == 1;
        return;
    }
    const auto byteAt = [&](std::uint8_t i) { return static_cast<unsigned char>(sorted[i][at]); };
    std::uint8_t first = begin_;
    if (first < end_ && sorted[first].size() == at) {
        ++first;
    }
    while (first < end_ && byteAt(first) < byte) {
        ++first;
    }
    std::uint8_t last = first;
    while (last < end_ && byteAt(last) == byte) {
        ++last;
    }
    begin_ = first;
    end_ = last;
    whole_ = first < last && sorted[first].size() == at + 1;
}

}  // namespace plovik
