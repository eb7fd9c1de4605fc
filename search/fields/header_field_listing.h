#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "search/request/header_field.h"

namespace plovik {

class HeaderLibrary;

struct ListedField {
    HeaderField field;
    std::string value;  // Shift-JIS, as the scanner compared it

    bool operator==(const ListedField&) const = default;
};

// A file's header fields in the order the scanner read them.
struct HeaderFieldListing {
    std::vector<ListedField> fields;
    std::optional<std::size_t> decidingField;  // the entry whose value was the first hit
    bool cutShort = false;                     // the file goes on past what was read
    std::optional<IoError> error;              // why the file could not be read, or not to its end
};

// Only this much of a file is read for a listing, so that resting the pointer on a huge file does
// not hold the windows up; data files are far smaller.
inline constexpr std::uint64_t kListedBytes = std::uint64_t{1} << 20;

// Reads the file `name` of `folder` (a path relative to it, as a run's candidates are) with the
// real header scanner, as a search for `key` over the `enabled` fields reads it. A name that is
// not a plain file gives the error of a missing file. Where `library` keeps the values of the file
// as it stands, for the folder and those fields, they are taken from there and the file is not
// read at all: they are the whole file's, never cut short.
HeaderFieldListing listHeaderFields(const std::string& folder, const std::string& name,
                                    const std::optional<std::string>& key, FieldSet enabled,
                                    const HeaderLibrary* library = nullptr);

}  // namespace plovik
