#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/own_folder.h"
#include "search/library/library_entries.h"
#include "search/request/header_field.h"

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

// A library file (see library_layout.h), read into memory. The header and the index are checked
// when it is taken, each entry when it is used: a file that was cut short, is damaged, of another
// version or of another library is never used, nor a damaged entry.
class LibraryFile {
  public:
    // Empty when `contents` is no sound library of `key`.
    static std::shared_ptr<const LibraryFile> of(OwnFolder::Contents contents,
                                                 const LibraryKey& key);

    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    std::size_t size() const { return count_; }
    // The entry at index place `index`; empty when it is damaged.
    std::optional<KeptFile> at(std::size_t index) const;
    std::uint64_t offsetAt(std::size_t index) const;

    struct Found {
        std::uint64_t offset;
        KeptFile file;
    };
    // The entry of `name`, looked for first at `tryFirst`: a run's files come in the order of the
    // run that wrote the library, each judge's few at a time, and their entries lie one after the
    // other, so the next name's entry is most often the one after the last found, at hand in
    // memory, where the index would cost a few misses of the cache.
    std::optional<Found> find(std::string_view name, std::uint64_t tryFirst = 0) const;

    // Entries lie further apart than this: an entry's offset divided by it numbers the entry
    // among `slots()`.
    static constexpr std::size_t kSlotSize = 32;
    std::size_t slots() const { return indexOffset_ / kSlotSize + 1; }

  private:
    explicit LibraryFile(OwnFolder::Contents contents);
    bool isSound(const LibraryKey& key) const;
    // The hashes are spread evenly over their range, so the place of a hash in the sorted index
    // is guessed from its value: most names are found in a probe or two, where halving took some
    // seventeen misses of the cache.
    std::size_t firstHashNotBelow(std::uint64_t hash) const;
    std::uint64_t hashAt(std::size_t index) const;
    std::optional<KeptFile> entryAt(std::uint64_t offset) const;

    std::unique_ptr<char[]> owned_;
    const char* bytes_;
    std::size_t size_;
    std::size_t count_;        // sound once isSound says so
    std::size_t indexOffset_;  // likewise
};

}  // namespace plovik
