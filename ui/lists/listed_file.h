#pragma once

#include <functional>
#include <optional>
#include <string>

#include "search/request/header_field.h"

namespace plovik {

// The file a line of a list stands for, and how the search that listed it read it.
struct ListedFile {
    std::string folder;
    std::string name;
    std::optional<std::string> key;  // Shift-JIS; "" when no search decided the line
    FieldSet fields = FieldSet().set();
};

// The file of the list's line at `row`.
using ListedFileAt = std::function<ListedFile(int row)>;

}  // namespace plovik
