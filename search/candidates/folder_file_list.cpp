/*
 * Keeps only the plain files whose names match the data-file mask, taken from a whole listing at
 * once or one entry at a time as a feed asks.
 */
#include "search/candidates/folder_file_list.h"

#include "search/candidates/data_file_names.h"

namespace plovik {

std::vector<std::string> listFolderFiles(const std::string& folder) {
    auto listed = listFolder(folder, EntryKind::PlainFile);
    return listed ? dataFilesAmong(*std::move(listed)) : std::vector<std::string>();
}

std::vector<std::string> dataFilesAmong(std::vector<std::string> plainFiles) {
    std::erase_if(plainFiles, [](const std::string& name) { return !matchesDataFileMask(name); });
    return plainFiles;
}

std::optional<FedName> FolderDataFiles::next() {
    std::optional<std::string_view> name = entries_.next();
    // Skips names outside the mask, so an empty result means the listing itself has ended.
    while (name && !matchesDataFileMask(*name)) {
        name = entries_.next();
    }
    if (!name) {
        return std::nullopt;
    }
    return FedName{*name, nullptr};
}

}  // namespace plovik
