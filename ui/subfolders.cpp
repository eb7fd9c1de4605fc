/*
 * Lists a folder's visible subfolders, sorted ignoring case, or the I/O error met while reading
 * it, and makes paths absolute and lexically normal.
 */
#include "ui/subfolders.h"

#include <filesystem>
#include <system_error>

#include "platform/name_order.h"
#include "platform/path.h"

namespace plovik {

std::variant<std::vector<std::string>, IoError> listSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // The first error from opening or advancing the iterator ends the loop, and the names gathered
    // so far are discarded.
    for (const std::filesystem::directory_iterator end; !error && entry != end;
         entry.increment(error)) {
        std::string name(lastPathPart(entry->path().native()));
        std::error_code statusError;
        // An entry whose type cannot be read is skipped, not reported.
        if (!name.starts_with('.') && entry->is_directory(statusError)) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return ioErrorFromErrno(error.value());
    }
    sortNamesIgnoringCase(names);
    return names;
}

std::string normalFolder(const std::string& folder) {
    std::error_code error;
    std::string path = std::filesystem::absolute(folder, error).lexically_normal().string();
    // lexically_normal leaves "/a/b/." as "/a/b/"; this loop trims it to "/a/b" but keeps "/" as
    // it is.
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

}  // namespace plovik
