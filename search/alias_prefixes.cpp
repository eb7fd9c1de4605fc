#include "search/alias_prefixes.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "search/field_alias_table.h"

namespace plovik {
namespace {

// The aliases sorted bytewise: a word and every alias that begins with it are neighbours, the
// word itself, when it is an alias, first.
constexpr auto kSortedAliases = [] {
    std::array<std::string_view, kFieldAliases.size()> sorted{};
    std::transform(kFieldAliases.begin(), kFieldAliases.end(), sorted.begin(),
                   [](const FieldAlias& alias) { return alias.bytes; });
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

// For each alias in byte order, its place in the table.
constexpr auto kTablePlaces = [] {
    std::array<std::uint8_t, kSortedAliases.size()> places{};
    for (std::size_t i = 0; i < kSortedAliases.size(); ++i) {
        const auto* alias =
            std::find_if(kFieldAliases.begin(), kFieldAliases.end(),
                         [&](const FieldAlias& entry) { return entry.bytes == kSortedAliases[i]; });
        places[i] = static_cast<std::uint8_t>(alias - kFieldAliases.begin());
    }
    return places;
}();

constexpr auto kAliasCount = static_cast<std::uint8_t>(kSortedAliases.size());

// For each byte, the aliases that begin with it: after a star, most words end at their first
// byte, which this answers at once.
constexpr auto kByFirstByte = [] {
    std::array<std::pair<std::uint8_t, std::uint8_t>, 256> ranges{};
    for (std::uint8_t i = 0; i < kAliasCount; ++i) {
        auto& range = ranges[static_cast<unsigned char>(kSortedAliases[i].front())];
        range = {range.first == range.second ? i : range.first, static_cast<std::uint8_t>(i + 1)};
    }
    return ranges;
}();

}  // namespace

// Most words looked up here are values that a reader left, which begin with no alias's byte.
AliasPrefixes AliasPrefixes::of(std::string_view word) {
    if (word.empty()) {
        return AliasPrefixes();
    }
    const auto [begin, end] = kByFirstByte[static_cast<unsigned char>(word.front())];
    const auto* last = kSortedAliases.begin() + end;
    const auto* first = std::lower_bound(kSortedAliases.begin() + begin, last, word);
    last = std::find_if_not(first, last,
                            [word](std::string_view alias) { return alias.starts_with(word); });
    return AliasPrefixes(static_cast<std::uint8_t>(first - kSortedAliases.begin()),
                         static_cast<std::uint8_t>(last - kSortedAliases.begin()),
                         first != last && first->size() == word.size());
}

// The ranges past the first byte hold a few aliases at most, so they are walked, not halved.
void AliasPrefixes::narrow(std::string_view word) {
    // All in the range share the word's beginning: the one that ends there comes first, the
    // others follow in the order of their byte at `at`.
    const std::size_t at = word.size() - 1;
    const auto byte = static_cast<unsigned char>(word.back());
    if (at == 0) {
        std::tie(begin_, end_) = kByFirstByte[byte];
        whole_ = begin_ < end_ && kSortedAliases[begin_].size() == 1;
        return;
    }
    const auto byteAt = [at](std::uint8_t i) {
        return static_cast<unsigned char>(kSortedAliases[i][at]);
    };
    std::uint8_t first = begin_;
    if (first < end_ && kSortedAliases[first].size() == at) {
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
    whole_ = first < last && kSortedAliases[first].size() == at + 1;
}

std::optional<std::size_t> AliasPrefixes::wholeAlias() const {
    if (!whole_) {
        return std::nullopt;
    }
    return kTablePlaces[begin_];
}

}  // namespace plovik
