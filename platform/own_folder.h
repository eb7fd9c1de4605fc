#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_descriptor.h"

namespace plovik {

// A folder that Plovik keeps files of its own in, opened once it was found to be the user's
// alone: a real folder (a link at its last step is never followed), owned by the user, and
// writable by nobody else. Every file in it is reached from the opened folder, by a bare name,
// never by its path: whatever is put at the folder's path later is not touched.
class OwnFolder {
  public:
    // Opens the folder at `path`. With `create`, it is made when missing (mode 0700, as are the
    // missing folders above it). Empty when it is not the user's alone, or is not there.
    static std::shared_ptr<const OwnFolder> open(const std::string& path, bool create);

    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    struct PlainFile {
        std::string name;
        std::int64_t modifiedNs;
        std::uint64_t size;
    };
    // The plain files it holds, links and folders left out.
    std::vector<PlainFile> plainFiles() const;

    struct Contents {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    // The bytes of the plain file `name` (never through a link), when the user owns it, nobody
    // else may write it and it holds at most `maxSize` bytes; its time of last change is then set
    // to now. Read whole into memory: a file cut short by another program while it is used costs
    // only the bytes it no longer had when it was read, where a map would end the process.
    std::optional<Contents> readAndTouch(std::string_view name, std::uint64_t maxSize) const;

    // True when a plain file may be renamed to `name`: nothing is there, or anything a rename
    // replaces (a folder is not).
    bool canTakeName(std::string_view name) const;

    struct NewFile {
        FileDescriptor descriptor;
        std::string name;
    };
    // A new file for writing, mode 0600, named `prefix` and six letters or digits that make it a
    // name of its own.
    std::optional<NewFile> createUnique(std::string_view prefix) const;
    // Makes the file `name` with `bytes` unless something is there already.
    void createOnce(std::string_view name, std::string_view bytes) const;

    // Renames `from` to `to`, replacing what was there; false when it failed.
    bool rename(std::string_view from, std::string_view to) const;
    // Removes the file `name`; false when it failed.
    bool remove(std::string_view name) const;

  private:
    explicit OwnFolder(FileDescriptor descriptor);

    FileDescriptor descriptor_;
};

}  // namespace plovik
