#include <unistd.h>

#include <climits>

#include "platform/executable_path.h"

namespace plovik {

std::string executablePath() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string executableFolder() {
    const std::string path = executablePath();
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace plovik
