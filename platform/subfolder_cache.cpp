#include "platform/subfolder_cache.h"

#include <algorithm>

#include "platform/relative_path.h"

namespace plovik {

std::optional<FileBeneath> SubfolderCache::locate(std::string_view path) {
    const std::optional<RelativePath> parts = splitRelativePath(path);
    if (!parts) {
        return std::nullopt;
    }
    if (parts->folder.empty()) {
        return FileBeneath{root_, std::string(parts->name), nullptr};
    }
    keepDownTo(sharedParts(parts->folder));
    if (!openDownTo(parts->folder)) {
        return std::nullopt;
    }
    return FileBeneath{*held_.back(), std::string(parts->name), held_.back()};
}

// How many leading parts `folder` has in common with heldPath_: "a/bc" shares one with "a/b".
std::size_t SubfolderCache::sharedParts(std::string_view folder) const {
    const auto [inFolder, inHeld] =
        std::mismatch(folder.begin(), folder.end(), heldPath_.begin(), heldPath_.end());
    const bool partsEndTogether = (inFolder == folder.end() || *inFolder == '/') &&
                                  (inHeld == heldPath_.end() || *inHeld == '/');
    const auto slashes = std::count(heldPath_.begin(), inHeld, '/');
    return heldPath_.empty() ? 0 : static_cast<std::size_t>(slashes) + (partsEndTogether ? 1 : 0);
}

// Lets go of the folders held below `depth`; of all of them when the one at `depth` is no longer
// held.
void SubfolderCache::keepDownTo(std::size_t depth) {
    for (; heldDepth_ > depth && !held_.empty(); --heldDepth_) {
        held_.pop_back();
        const std::size_t slash = heldPath_.rfind('/');
        heldPath_.resize(slash == std::string::npos ? 0 : slash);
    }
    if (held_.empty()) {
        heldDepth_ = 0;
        heldPath_.clear();
    }
}

// The end of the `count` parts of `path` from `start`.
std::size_t SubfolderCache::endOfParts(std::string_view path, std::size_t start,
                                       std::size_t count) {
    std::size_t end = start;
    for (std::size_t part = 0; part < count; ++part) {
        end = std::min(path.find('/', part == 0 ? start : end + 1), path.size());
    }
    return end;
}

// Opens the parts of `folder` below heldPath_, each from the one before (see OpenFolder). Those
// that would be let go again at once are walked through in the first open: only the front of
// held_ may stand for several parts.
bool SubfolderCache::openDownTo(std::string_view folder) {
    std::size_t start = heldPath_.empty() ? 0 : heldPath_.size() + 1;
    const std::string_view below = folder.substr(std::min(start, folder.size()));
    const auto missing = static_cast<std::size_t>(std::count(below.begin(), below.end(), '/')) + 1;
    for (std::size_t parts = missing > kHeldFolders ? missing - kHeldFolders + 1 : 1;
         start <= folder.size(); parts = 1) {
        const std::size_t end = endOfParts(folder, start, parts);
        held_.push_back(std::make_shared<const OpenFolder>(held_.empty() ? root_ : *held_.back(),
                                                           folder.substr(start, end - start)));
        if (!held_.back()->isOpen()) {
            held_.pop_back();
            return false;
        }
        if (held_.size() > kHeldFolders) {
            held_.pop_front();
        }
        heldPath_.assign(folder.substr(0, end));
        heldDepth_ += parts;
        start = end + 1;
    }
    return true;
}

}  // namespace plovik
