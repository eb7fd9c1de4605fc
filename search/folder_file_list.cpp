#include "search/folder_file_list.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/path.h"
#include "platform/shift_jis.h"

namespace plovik {
namespace {

bool matchesMask(std::string_view name) {
    return !name.starts_with('.') &&
           (endsWithIgnoringAsciiCase(name, ".tav") || endsWithIgnoringAsciiCase(name, ".txt"));
}

// Names equal but for case keep a fixed order, so the list does not depend on the folder's.
void sortIgnoringCase(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        keyed.emplace_back(sjis::toLower(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

}  // namespace

std::vector<std::string> listFolderFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::error_code statusError;
        if (matchesMask(name) && entry->is_regular_file(statusError)) {
            names.push_back(std::move(name));
        }
    }
    sortIgnoringCase(names);
    return names;
}

}  // namespace plovik
