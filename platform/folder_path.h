#pragma once

#include <string>

#include "platform/result.h"

namespace plovik {

// `folder` made absolute and plain: no "." or "..", no trailing separator but at the root.
std::string normalFolder(const std::string& folder);

// The process's current folder; empty when it cannot be told.
std::string currentFolder();

// Nothing when `folder` is a folder (or a symlink to one) that this process may list; why not
// otherwise: it is missing, it is no folder, its permissions forbid it.
[[nodiscard]] Result<void> checkListableFolder(const std::string& folder);

// Nothing when `path` is a folder (or a symlink to one), whether or not it may be listed; the
// system error number otherwise, "no such file" for anything that is not a folder.
[[nodiscard]] Result<void, int> checkFolder(const std::string& path);

// Makes the folder `path` and the missing folders above it, with the permissions of new folders;
// a failure is left for whoever then writes in it to report.
void makeFolders(const std::string& path);

}  // namespace plovik
