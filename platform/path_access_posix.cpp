/*
 * Both checks go through access, which follows links and judges by the real user.
 */
#include <unistd.h>

#include "platform/path_access.h"

namespace plovik {

bool pathExists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

bool mayCreateFilesIn(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace plovik
