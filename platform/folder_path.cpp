#include "platform/folder_path.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace plovik {

std::string normalFolder(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

std::string currentFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

Result<void> checkIsFolder(const std::string& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return {};
    }
    return ioErrorFromErrno(error ? error.value() : ENOTDIR);
}

}  // namespace plovik
