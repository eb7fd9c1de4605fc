#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/file_identity.h"

namespace plovik {

// A name that stands for a file of one folder: not empty, and without a separator or a NUL, which
// would name a file elsewhere or cut the name short.
inline bool isBareName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// A folder held open while a search run looks its files up: each file is then found by its name
// alone, without walking the folder's own path again for every file.
class OpenFolder {
  public:
    // A folder that cannot be opened holds no files.
    explicit OpenFolder(const std::string& path);
    // The folder `folder` below `root`: bare names joined by '/', not empty (a RelativePath's
    // folder part), however long. No part is followed if it is a link, so that what is opened is
    // a folder of root's own tree; a part that is a link, or no folder, leaves it unopened. The
    // whole way costs one call where the system checks each part (see openFolderBeneath).
    OpenFolder(const OpenFolder& root, std::string_view folder);

    bool isOpen() const { return descriptor_.isOpen(); }

    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // True when `name` is a plain file of the folder or a symlink to one; false when it does not
    // exist, is a folder or anything else, is no bare name or is too long for the system.
    bool holdsPlainFile(const std::string& name) const;
    // The identity of the plain file `name` (as holdsPlainFile finds it), without opening it.
    std::optional<FileIdentity> plainFileIdentity(const std::string& name) const;

    // The folder's own identity, when its file system keeps exact change times (see
    // keepsExactChangeTimes): only then do its files' identities tell their changes.
    std::optional<FileIdentity> identityWithExactTimes() const;

  private:
    friend class TextFileReader;

    FileDescriptor descriptor_;
};

}  // namespace plovik
