#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/open_folder.h"

namespace plovik {

// A file below an open folder: the folder that holds it, and its bare name there.
struct FileBeneath {
    const OpenFolder& folder;
    std::string name;
};

// Finds the files of relative paths below a folder, keeping the last subfolder open: a tree's
// files come folder by folder, and opening a file's folder again, part by part, would cost more
// than reading the file. One thread's: each judging thread has its own.
class SubfolderCache {
  public:
    explicit SubfolderCache(const OpenFolder& root) : root_(root) {}

    SubfolderCache(const SubfolderCache&) = delete;
    SubfolderCache& operator=(const SubfolderCache&) = delete;

    // Empty when `path` is no relative path (see splitRelativePath), or when a folder on its way
    // is a link, is gone or cannot be opened. Valid until the next call.
    std::optional<FileBeneath> locate(std::string_view path);

  private:
    const OpenFolder& root_;
    std::string lastPath_;
    std::optional<OpenFolder> last_;
};

}  // namespace plovik
