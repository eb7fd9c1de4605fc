#pragma once

#include <dirent.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_error.h"
#include "platform/result.h"

namespace plovik {

enum class EntryKind { PlainFile, Folder };

// The entries of a folder that are of one kind (a symlink counts as what it leads to), hidden ones
// (leading '.') left out, one at a time in the order the system gives them: a search can judge
// the first files of a large folder while the rest is still being read.
class FolderEntries {
  public:
    FolderEntries(const std::string& folder, EntryKind kind);

    // The next entry's name, valid until the next call; empty at the end or once the folder could
    // not be read further.
    std::optional<std::string_view> next();
    // Why the folder could not be opened or read to its end.
    const std::optional<IoError>& error() const { return error_; }

  private:
    struct Closer {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };

    std::unique_ptr<DIR, Closer> folder_;
    EntryKind kind_;
    std::optional<IoError> error_;
};

// The names of the entries of `folder` that are of `kind`, as FolderEntries gives them, sorted
// without regard to case; or why `folder` cannot be listed.
[[nodiscard]] Result<std::vector<std::string>> listFolder(const std::string& folder,
                                                          EntryKind kind);

// A folder's subfolders and plain files, each sorted as listFolder sorts them.
struct FolderContents {
    std::vector<std::string> folders;
    std::vector<std::string> plainFiles;
};

// Both kinds from one read of `folder`, or why it cannot be listed.
[[nodiscard]] Result<FolderContents> listFolderContents(const std::string& folder);

}  // namespace plovik
