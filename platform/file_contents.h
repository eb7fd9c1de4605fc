#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace plovik {

// The bytes of the file at `path`. A file that does not exist (nor can, because a folder of the
// path is a file) reads as empty; any other failure gives the system error number and no bytes:
// something other than a plain file in the file's place (a folder, a FIFO, a device; opening it
// never waits), or a file of more than `sizeLimit` bytes (EFBIG).
[[nodiscard]] Result<std::string, int> readFileOrEmpty(const std::string& path,
                                                       std::size_t sizeLimit);

// Replaces the file at `path` with `bytes`; a symbolic link at `path` keeps standing and its
// target is replaced. The bytes are written to an unnamed file in the same folder (a named
// temporary file where the file system has none), flushed to the disk and only then named and
// renamed over the old file, and the folder is flushed after: a failure at any step, a crash or
// a kill leaves the old file whole, and no temporary file stays behind. Where no file can be
// created in the folder but the file itself may be written, it is rewritten in place, so the save
// still happens, though a crash during it can then cut the file short. The new file keeps the
// old one's permissions; a file that may not be written is not replaced. Gives the system error
// number on failure.
[[nodiscard]] Result<void, int> replaceFile(const std::string& path, std::string_view bytes);

}  // namespace plovik
