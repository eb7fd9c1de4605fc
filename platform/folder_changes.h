#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/open_folder.h"

namespace plovik {

// The kernel's notes of what changed in watched folders (inotify), read without waiting. The
// kernel notes a change before the call that makes it returns, so what was made before `drain`
// is among what it gives.
class FolderChanges {
  public:
    // Without a watch of the system's (its limit of instances reached), nothing is watched.
    FolderChanges();

    bool isOpen() const { return descriptor_.isOpen(); }

    // Which folder a change is of.
    using Watch = int;

    // From now on, each change of a file of `folder` (written, its times or mode, created,
    // removed, renamed from or to) and of the folder itself (moved, removed, unmounted, its mode)
    // is noted. Empty when the folder cannot be watched: the user's limit of watches, a folder
    // that may not be listed. A folder watched already gives its watch again.
    std::optional<Watch> watch(const OpenFolder& folder);
    // Notes no more of the folder's changes.
    void unwatch(Watch watch);

    struct Change {
        enum class Of : std::uint8_t {
            kFile,    // the file `name` of the folder
            kFolder,  // the folder itself: whatever was noted of its files is no longer sure
            kAll,     // notes were lost (the queue was full): nothing noted is sure
        };
        Of of = Of::kFile;
        Watch watch = -1;
        std::string name;
    };
    // What was noted since the last drain, without waiting.
    std::vector<Change> drain();

  private:
    FileDescriptor descriptor_;
};

}  // namespace plovik
