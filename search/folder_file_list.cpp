#include "search/folder_file_list.h"

#include <string_view>

#include "platform/folder_listing.h"
#include "platform/path.h"

namespace plovik {
namespace {

bool matchesMask(std::string_view name) {
    return endsWithIgnoringAsciiCase(name, ".tav") || endsWithIgnoringAsciiCase(name, ".txt");
}

}  // namespace

std::vector<std::string> listFolderFiles(const std::string& folder) {
    auto listed = listFolder(folder, EntryKind::PlainFile);
    if (!listed) {
        return {};
    }
    std::vector<std::string> names = *std::move(listed);
    std::erase_if(names, [](const std::string& name) { return !matchesMask(name); });
    return names;
}

}  // namespace plovik
