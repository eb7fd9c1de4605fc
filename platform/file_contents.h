#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plovik {

// The bytes of the file at `path`. A file that does not exist (nor can, because a folder of the
// path is a file) reads as empty; any other failure, such as a folder in the file's place, gives
// the system error number and no bytes.
std::variant<std::string, int> readFileOrEmpty(const std::string& path);

// Replaces the file at `path` with `bytes`. They are written to a temporary file in the same
// folder, flushed to the disk and renamed over the old file, so a failure at any step, a crash
// or a kill leaves the old file whole, and no temporary file stays behind. The new file keeps the
// old one's permissions; a file that may not be written is not replaced. Gives the system error
// number on failure.
std::optional<int> replaceFile(const std::string& path, std::string_view bytes);

}  // namespace plovik
