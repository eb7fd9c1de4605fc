#pragma once

#include <cstdint>
#include <string_view>

namespace plovik {

// The header words that begin with the word being assembled. Narrowed byte by byte as the word
// grows, it tells at once whether the word is still worth assembling and whether it is whole.
class AliasPrefixes {
  public:
    // Those that begin with `word`.
    static AliasPrefixes of(std::string_view word);
    static AliasPrefixes none() { return AliasPrefixes(0, 0); }

    // For the empty word: every alias.
    AliasPrefixes();

    // `word` grew by its last byte; it held the rest when these were found.
    void narrow(std::string_view word);

    bool any() const { return begin_ < end_; }

    // True when an alias equals `word`, which these were found for.
    bool includesWhole(std::string_view word) const;

  private:
    AliasPrefixes(std::uint8_t begin, std::uint8_t end) : begin_(begin), end_(end) {}

    // A range of the aliases in byte order, where those sharing a beginning stand together.
    std::uint8_t begin_;
    std::uint8_t end_;
};

}  // namespace plovik
