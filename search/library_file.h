#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "search/header_field.h"

namespace plovik {

// Which library a file of kept values is: that of one searched folder, found by its device and
// inode whatever path names it, and one set of enabled fields, since the values a scan compares
// depend on them.
struct LibraryKey {
    std::uint64_t folderDevice = 0;
    std::uint64_t folderInode = 0;
    FieldSet fields;

    bool operator==(const LibraryKey&) const = default;
};

// A data file's kept values (see KeptValuesRecorder) and the identity it had when they were read.
struct KeptFile {
    std::string_view name;  // relative to the searched folder
    FileIdentity identity;
    std::string_view values;
};

// A library file, mapped into memory: a header, an index of the names' hashes in their order,
// then the entries. The header and the index are checked when it is opened, each entry when it is
// used, so a file that was cut short, is damaged, of another version or of another library is never
// used, nor a damaged entry.
class LibraryFile {
  public:
    // Empty when `path` cannot be read or does not hold a sound library of `key`.
    static std::shared_ptr<const LibraryFile> open(const std::string& path, const LibraryKey& key);

    ~LibraryFile();
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    std::size_t size() const { return count_; }
    struct Found {
        std::size_t index;
        KeptFile file;
    };
    std::optional<Found> find(std::string_view name) const;
    // Empty when the entry is damaged.
    std::optional<KeptFile> at(std::size_t index) const;

  private:
    LibraryFile(const char* bytes, std::size_t size);
    bool isSound(const LibraryKey& key) const;
    // The hashes are spread evenly over their range, so the place of a hash in the sorted index
    // is guessed from its value: most names are found in a probe or two, where halving took some
    // seventeen misses of the cache.
    std::size_t firstHashNotBelow(std::uint64_t hash) const;
    std::uint64_t hashAt(std::size_t index) const;
    std::uint64_t offsetAt(std::size_t index) const;

    const char* bytes_;
    std::size_t size_;
    std::size_t count_;  // sound once isSound says so
};

// The size of the library file that `files` make.
std::uint64_t libraryFileSize(const std::vector<KeptFile>& files);

// Writes a library of `files` whole under a name of its own in `path`'s folder and then renames it
// to `path`: a reader finds the old library or the new one, never a part. False when it could not
// be written (a full disk, a folder that is read-only).
bool writeLibraryFile(const std::string& path, const LibraryKey& key,
                      const std::vector<KeptFile>& files);

}  // namespace plovik
