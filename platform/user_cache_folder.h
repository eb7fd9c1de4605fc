#pragma once

#include <optional>
#include <string>

namespace plovik {

// The user's folder for data that may be thrown away and made again: $XDG_CACHE_HOME when it is
// an absolute path, or else ~/.cache; empty when neither is known.
std::optional<std::string> userCacheFolder();

}  // namespace plovik
