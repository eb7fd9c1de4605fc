#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "text/shift_jis.h"

namespace plovik {

// `folder`, a separator and `name`; the separator is inserted even after a root, giving "//name".
inline std::string joinWithSeparator(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

// `folder` and `name` joined by a separator, none added when `folder` already ends with one.
inline std::string joinPath(std::string_view folder, std::string_view name) {
    if (!folder.empty() && folder.back() == '/') {
        return std::string(folder).append(name);
    }
    return joinWithSeparator(folder, name);
}

// True when `name` ends with `lowerSuffix`, its ASCII letters in either case, as file name
// extensions are matched.
inline bool endsWithIgnoringAsciiCase(std::string_view name, std::string_view lowerSuffix) {
    return name.size() >= lowerSuffix.size() &&
           std::equal(lowerSuffix.begin(), lowerSuffix.end(), name.end() - lowerSuffix.size(),
                      [](char lower, char byte) { return lower == sjis::asciiLower(byte); });
}

}  // namespace plovik
