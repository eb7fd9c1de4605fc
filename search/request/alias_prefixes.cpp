/*
 * Builds three tables at compile time: the byte-sorted aliases, each sorted alias's place in
 * `kFieldAliases`, and each first byte's range. It uses them to find the range of aliases that
 * begin with a word.
 */
#include "search/request/alias_prefixes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "search/request/field_alias_table.h"

namespace plovik {

// string_view orders char as unsigned bytes, which matches the unsigned comparisons in `narrow`.
constexpr std::array<std::string_view, kFieldAliases.size()> alias_order::kSorted = [] {
    std::array<std::string_view, kFieldAliases.size()> sorted{};
    std::transform(kFieldAliases.begin(), kFieldAliases.end(), sorted.begin(),
                   [](const FieldAlias& alias) { return alias.bytes; });
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

namespace {

constexpr const auto& kSortedAliases = alias_order::kSorted;

// For each alias in byte order, its place in the table.
constexpr auto kTablePlaces = [] {
    std::array<std::uint8_t, kSortedAliases.size()> places{};
    for (std::size_t i = 0; i < kSortedAliases.size(); ++i) {
        const auto* alias =
            std::find_if(kFieldAliases.begin(), kFieldAliases.end(),
                         [&](const FieldAlias& entry) { return entry.bytes == kSortedAliases[i]; });
        // The places fit in a byte because the table holds 56 aliases.
        places[i] = static_cast<std::uint8_t>(alias - kFieldAliases.begin());
    }
    return places;
}();

constexpr auto kAliasCount = static_cast<std::uint8_t>(kSortedAliases.size());
constexpr const auto& kByFirstByte = alias_order::kByFirstByte;

}  // namespace

constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 256> alias_order::kByFirstByte = [] {
    std::array<std::pair<std::uint8_t, std::uint8_t>, 256> ranges{};
    for (std::uint8_t i = 0; i < kAliasCount; ++i) {
        auto& range = ranges[static_cast<unsigned char>(kSortedAliases[i].front())];
        // Aliases sharing a first byte are adjacent once sorted. The range opens at the first of
        // them while it is still empty, and each later one moves its end.
        range = {range.first == range.second ? i : range.first, static_cast<std::uint8_t>(i + 1)};
    }
    return ranges;
}();

// Most words looked up here are values that a reader left, which begin with no alias's byte.
AliasPrefixes AliasPrefixes::of(std::string_view word) {
    if (word.empty()) {
        return AliasPrefixes();
    }
    const auto [begin, end] = kByFirstByte[static_cast<unsigned char>(word.front())];
    if (begin == end) {
        return none();
    }
    const auto* last = kSortedAliases.begin() + end;
    // For example, "dataver" lower-bounds to "dataver" in the 'd' range, and "dataversion" also
    // begins with it, so the range holds two and is whole. By contrast, "da" gives all three 'd'
    // aliases and is not whole.
    const auto* first = std::lower_bound(kSortedAliases.begin() + begin, last, word);
    last = std::find_if_not(first, last,
                            [word](std::string_view alias) { return alias.starts_with(word); });
    return AliasPrefixes(static_cast<std::uint8_t>(first - kSortedAliases.begin()),
                         static_cast<std::uint8_t>(last - kSortedAliases.begin()),
                         first != last && first->size() == word.size());
}

std::optional<std::size_t> AliasPrefixes::wholeAlias() const {
    if (!whole_) {
        return std::nullopt;
    }
    // When whole, `begin_` is that alias in sorted order; this translates it to its place in the
    // table.
    return kTablePlaces[begin_];
}

}  // namespace plovik
