#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plovik {

// The searchable header fields, in the order of their check boxes in the search options window.
enum class HeaderField : std::uint8_t {
    Title,
    Genre,
    Composer,
    Lyricist,
    Arranger,
    Artist,
    ComposedYear,
    TavodBy,
    DataDate,
    EMail,
    HomePage,
    DataVersion,
    TavoVersion,
    MidiDevice,
    Impression,
    Comment,
    TextBlocks,
};

inline constexpr std::size_t kHeaderFieldCount = 17;

// One bit per field, indexed by the field's position in `HeaderField`.
using FieldSet = std::bitset<kHeaderFieldCount>;

constexpr std::size_t fieldIndex(HeaderField field) {
    return static_cast<std::size_t>(field);
}

// The field's name as its check box shows it (UTF-8).
constexpr std::string_view fieldCaption(HeaderField field) {
    constexpr std::array<std::string_view, kHeaderFieldCount> kCaptions = {
        "Title",        "Genre",      "Composer",   "Lyricist", "Arranger",      "Artist",
        "ComposedYear", "TavodBy",    "DataDate",   "E-Mail",   "HomePage",      "DataVersion",
        "TavoVersion",  "MidiDevice", "Impression", "Comment",  "TEXT,HEADなど",
    };
    return kCaptions[fieldIndex(field)];
}

// Every field but DataDate also takes its value in single quotes.
constexpr bool acceptsSingleQuote(HeaderField field) {
    return field != HeaderField::DataDate;
}

// Only the first occurrence of a field counts, except for the text blocks, which are all read.
constexpr bool readOnce(HeaderField field) {
    return field != HeaderField::TextBlocks;
}

}  // namespace plovik
