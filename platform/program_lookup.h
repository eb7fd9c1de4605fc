#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plovik {

// True when `path` names a plain file, or a link to one.
bool isPlainFile(const std::string& path);

// The first file called `name` that this user may execute in the folders of the PATH environment
// variable, looked up here rather than by a shell. An empty entry of PATH is not taken for the
// current folder.
std::optional<std::string> findProgramOnPath(std::string_view name);

}  // namespace plovik
