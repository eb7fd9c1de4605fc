#include "ui/subfolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/shift_jis.h"

namespace plovik {
namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return sjis::asciiLower(x) < sjis::asciiLower(y);
    });
}

}  // namespace

std::variant<std::vector<std::string>, IoError> listSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::error_code statusError;
        if (!name.starts_with('.') && entry->is_directory(statusError)) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return ioErrorFromErrno(error.value());
    }
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::string normalFolder(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

}  // namespace plovik
