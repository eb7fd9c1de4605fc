#pragma once

#include <optional>
#include <string>

#include "search/request/header_field.h"

namespace plovik {

// What a file is judged by: the key (Shift-JIS; none when the search box holds a character that
// Shift-JIS cannot represent, which matches nothing) and the enabled fields. A verdict is made
// with the terms of one moment, and is only as good as long as they stay.
struct SearchTerms {
    std::optional<std::string> key;
    FieldSet fields;

    bool operator==(const SearchTerms&) const = default;
};

}  // namespace plovik
