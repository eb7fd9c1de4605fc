#pragma once

#include <optional>
#include <string_view>

namespace plovik {

// A path below a folder split at its last separator; `folder` is empty for a file of the folder
// itself.
struct RelativePath {
    std::string_view folder;
    std::string_view name;
};

// Empty unless `path` is bare names joined by single '/' with no part "." or "..": such a path
// cannot leave its folder by what it says. A NUL would cut it short, so it is no path either.
std::optional<RelativePath> splitRelativePath(std::string_view path);

}  // namespace plovik
