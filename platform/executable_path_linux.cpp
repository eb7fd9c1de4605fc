/*
 * Takes the program's path from the /proc/self/exe link, empty when it cannot be read.
 */
#include "platform/executable_path.h"
#include "platform/symlink_target.h"

namespace plovik {

std::string executablePath() {
    return symlinkTarget("/proc/self/exe").value_or(std::string());
}

std::string executableFolder() {
    const std::string path = executablePath();
    // With no '/', npos + 1 wraps to 0 and the folder is empty.
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace plovik
