#include "search/folder_file_list.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/name_order.h"
#include "platform/path.h"

namespace plovik {
namespace {

bool matchesMask(std::string_view name) {
    return !name.starts_with('.') &&
           (endsWithIgnoringAsciiCase(name, ".tav") || endsWithIgnoringAsciiCase(name, ".txt"));
}

}  // namespace

std::vector<std::string> listFolderFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name(lastPathPart(entry->path().native()));
        std::error_code statusError;
        if (matchesMask(name) && entry->is_regular_file(statusError)) {
            names.push_back(std::move(name));
        }
    }
    sortNamesIgnoringCase(names);
    return names;
}

}  // namespace plovik
