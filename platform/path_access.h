#pragma once

#include <string>

namespace plovik {

// Whether `path` leads to anything; a link that leads nowhere does not.
bool pathExists(const std::string& path);

// Whether this user may make files in the folder at `folder`.
bool mayCreateFilesIn(const std::string& folder);

}  // namespace plovik
