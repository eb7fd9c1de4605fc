#pragma once

#include <string>
#include <string_view>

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

}  // namespace plovik
