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

AliasPrefixes::AliasPrefixes() : AliasPrefixes(0, kAliasCount) {}

AliasPrefixes AliasPrefixes::of(std::string_view word) {
    const auto first = std::lower_bound(kSortedAliases.begin(), kSortedAliases.end(), word);
    const auto last = std::find_if_not(first, kSortedAliases.end(), [word](std::string_view alias) {
        return alias.starts_with(word);
    });
    return AliasPrefixes(static_cast<std::uint8_t>(first - kSortedAliases.begin()),
                         static_cast<std::uint8_t>(last - kSortedAliases.begin()));
}

void AliasPrefixes::narrow(std::string_view word) {
    // All in the range share the word's beginning: the one that ends there comes first, the
    // others follow in the order of their byte at `at`.
    const std::size_t at = word.size() - 1;
    const auto byte = static_cast<unsigned char>(word.back());
    if (at == 0) {
        std::tie(begin_, end_) = kByFirstByte[byte];
        return;
    }
    const auto byteAt = [at](std::string_view alias) {
        return static_cast<unsigned char>(alias[at]);
    };
    const auto* first = kSortedAliases.begin() + begin_;
    const auto* last = kSortedAliases.begin() + end_;
    first = std::partition_point(first, last, [&](std::string_view alias) {
        return alias.size() <= at || byteAt(alias) < byte;
    });
    last = std::partition_point(first, last,
                                [&](std::string_view alias) { return byteAt(alias) == byte; });
    begin_ = static_cast<std::uint8_t>(first - kSortedAliases.begin());
    end_ = static_cast<std::uint8_t>(last - kSortedAliases.begin());
}

bool AliasPrefixes::includesWhole(std::string_view word) const {
    return any() && kSortedAliases[begin_].size() == word.size();
}

}  // namespace plovik
