#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace plovik {

enum class EntryKind { PlainFile, Folder };

// The names of the entries of `folder` that are of `kind` (a symlink counts as what it leads
// to), hidden ones (leading '.') left out, sorted without regard to case; or why `folder` cannot
// be listed.
[[nodiscard]] Result<std::vector<std::string>> listFolder(const std::string& folder,
                                                          EntryKind kind);

}  // namespace plovik
