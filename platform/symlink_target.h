#pragma once

#include <optional>
#include <string>

namespace plovik {

// What the symbolic link at `path` points to, whole, however long; empty when `path` is no link
// or cannot be read.
std::optional<std::string> symlinkTarget(const std::string& path);

}  // namespace plovik
