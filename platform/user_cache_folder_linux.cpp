#include <cstdlib>
#include <string_view>

#include "platform/user_cache_folder.h"

namespace plovik {

// A relative $XDG_CACHE_HOME is to be ignored, as the desktop's conventions say.
std::optional<std::string> userCacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome != nullptr && cacheHome[0] == '/') {
        return std::string(cacheHome);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + (std::string_view(home).ends_with('/') ? ".cache" : "/.cache");
    }
    return std::nullopt;
}

}  // namespace plovik
