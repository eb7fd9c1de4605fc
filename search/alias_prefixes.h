#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "search/field_alias_table.h"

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

    // `word` grew by its last byte; it held the rest when these were found.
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

}  // namespace plovik
