/*
 * Keeps only names matching the data-file mask, either all at once from a folder listing or
 * lazily, one entry at a time.
 */
#include "search/folder_file_list.h"

#include "search/data_file_names.h"

namespace plovik {

std::vector<std::string> listFolderFiles(const std::string& folder) {
    auto listed = listFolder(folder, EntryKind::PlainFile);
    // A folder that cannot be listed gives an empty list.
    if (!listed) {
        return {};
    }
    std::vector<std::string> names = *std::move(listed);
    std::erase_if(names, [](const std::string& name) { return !matchesDataFileMask(name); });
    return names;
}

std::optional<FedName> FolderDataFiles::next() {
    std::optional<std::string_view> name = entries_.next();
    // Non-matching entries are skipped; nullopt once the entries run out.
    while (name && !matchesDataFileMask(*name)) {
        name = entries_.next();
    }
    if (!name) {
        return std::nullopt;
    }
    return FedName{*name, nullptr};
}

}  // namespace plovik
