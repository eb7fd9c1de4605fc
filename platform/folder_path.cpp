/*
 * Wraps std::filesystem calls in their error-code forms so none throws. A failure comes back as an
 * empty path, a system error number or an IoError, or is dropped.
 */
#include "platform/folder_path.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace plovik {

std::string normalFolder(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    // lexically_normal keeps a trailing separator, as in "/a/b/". The loop strips it but stops at
    // one character, so the root "/" stays.
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

std::string currentFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Opening the folder for listing tells what asking whether it is one would not: whether it may be
// listed.
Result<void> checkListableFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::directory_iterator listing(folder, error);
    if (!error) {
        return {};
    }
    return ioErrorFromErrno(error.value());
}

Result<void, int> checkFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {};
    }
    // A path that exists but is no folder sets no error, so ENOENT stands in for it.
    return error ? error.value() : ENOENT;
}

void makeFolders(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

}  // namespace plovik
