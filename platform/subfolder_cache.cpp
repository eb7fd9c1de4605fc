#include "platform/subfolder_cache.h"

#include "platform/relative_path.h"

namespace plovik {

std::optional<FileBeneath> SubfolderCache::locate(std::string_view path) {
    const std::optional<RelativePath> parts = splitRelativePath(path);
    if (!parts) {
        return std::nullopt;
    }
    if (parts->folder.empty()) {
        return FileBeneath{root_, std::string(parts->name)};
    }
    if (!last_ || lastPath_ != parts->folder) {
        last_.emplace(root_, parts->folder);
        lastPath_ = parts->folder;
    }
    if (!last_->isOpen()) {
        return std::nullopt;
    }
    return FileBeneath{*last_, std::string(parts->name)};
}

}  // namespace plovik
