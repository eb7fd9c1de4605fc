#include "platform/folder_listing.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/name_order.h"
#include "platform/path.h"

namespace plovik {
namespace {

bool isOfKind(const std::filesystem::directory_entry& entry, EntryKind kind) {
    std::error_code statusError;
    return kind == EntryKind::Folder ? entry.is_directory(statusError)
                                     : entry.is_regular_file(statusError);
}

}  // namespace

Result<std::vector<std::string>> listFolder(const std::string& folder, EntryKind kind) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end;
         entry.increment(error)) {
        std::string name(lastPathPart(entry->path().native()));
        if (!name.starts_with('.') && isOfKind(*entry, kind)) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        return ioErrorFromErrno(error.value());
    }
    sortNamesIgnoringCase(names);
    return names;
}

}  // namespace plovik
