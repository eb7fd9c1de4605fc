#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_folder.h"

namespace plovik {

// A file below an open folder: the folder that holds it, and its bare name there.
struct FileBeneath {
    const OpenFolder& folder;
    std::string name;
    // The folder as a handle that outlives the next look-up; none for the top itself.
    std::shared_ptr<const OpenFolder> held;
};

// Finds the files of relative paths below a folder, keeping open the folders on the way to the
// last file's: a tree's files come depth first, so the next file's folder is one of those or
// below one, and is opened from the nearest of them. Opening each file's folder from the top,
// part by part, made a tree cost the square of its depth. One thread's: each judging thread has
// its own.
class SubfolderCache {
  public:
    // The deepest folders on the way are held, at most this many: a file whose way leaves the
    // last one's further up has its folder opened from the top again, in one call for the parts
    // above them. 16 judging threads then hold 128 folders at most, half the 256 descriptors that
    // some systems allow a process.
    static constexpr std::size_t kHeldFolders = 8;

    explicit SubfolderCache(const OpenFolder& root) : root_(root) {}

    SubfolderCache(const SubfolderCache&) = delete;
    SubfolderCache& operator=(const SubfolderCache&) = delete;

    // Empty when `path` is no relative path (see splitRelativePath), or when a folder on its way
    // is a link, is gone or cannot be opened. Valid until the next call.
    std::optional<FileBeneath> locate(std::string_view path);

  private:
    static std::size_t endOfParts(std::string_view path, std::size_t start, std::size_t count);
    std::size_t sharedParts(std::string_view folder) const;
    void keepDownTo(std::size_t depth);
    bool openDownTo(std::string_view folder);

    const OpenFolder& root_;
    std::string heldPath_;       // of the deepest folder held: parts joined by '/'
    std::size_t heldDepth_ = 0;  // the parts of heldPath_
    // The last folders on heldPath_'s way, the deepest last.
    std::deque<std::shared_ptr<const OpenFolder>> held_;
};

}  // namespace plovik
