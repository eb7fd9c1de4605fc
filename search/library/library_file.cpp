/*
 * Wraps a library file read into memory: `of` checks the header and the index checksum, then find
 * locates an entry by name, first at a given offset and then through the hash-sorted index,
 * checking each entry's own checksum only when it is reached. Every view handed out points into
 * the owned bytes, so the LibraryFile must outlive them.
 */
#include "search/library/library_file.h"

#include <xxhash.h>

#include <algorithm>
#include <utility>

#include "search/library/library_layout.h"

namespace plovik {

using library_layout::EntryHead;
using library_layout::Header;
using library_layout::IndexEntry;
using library_layout::readAt;

std::shared_ptr<const LibraryFile> LibraryFile::of(OwnFolder::Contents contents,
                                                   const LibraryKey& key) {
    if (contents.size < sizeof(Header)) {
        return nullptr;
    }
    // The constructor reads the header's count and index offset before isSound checks them; the
    // file is dropped unless it is sound.
    std::shared_ptr<const LibraryFile> file(new LibraryFile(std::move(contents)));
    return file->isSound(key) ? file : nullptr;
}

LibraryFile::LibraryFile(OwnFolder::Contents contents)
    : owned_(std::move(contents.bytes)),
      bytes_(owned_.get()),
      size_(contents.size),
      count_(readAt<Header>(bytes_, 0).count),
      indexOffset_(readAt<Header>(bytes_, 0).indexOffset) {}

// The index ends the file; the entries are checked one by one as they are used (see `at`). Every
// entry is larger than a slot (its head alone takes 56 bytes).
static_assert(sizeof(EntryHead) > LibraryFile::kSlotSize);
bool LibraryFile::isSound(const LibraryKey& key) const {
    const auto header = readAt<Header>(bytes_, 0);
    // The index runs from indexOffset to the end: with a size of 1064 and an index offset of 1000,
    // its 64 bytes hold four entries, and count must be four.
    return header.magic == library_layout::kMagic && header.version == library_layout::kVersion &&
           header.headerSize == sizeof(Header) && header.folderDevice == key.folderDevice &&
           header.folderInode == key.folderInode && header.fields == key.fields.to_ullong() &&
           header.indexOffset >= sizeof(Header) && header.indexOffset <= size_ &&
           (size_ - header.indexOffset) % sizeof(IndexEntry) == 0 &&
           header.count == (size_ - header.indexOffset) / sizeof(IndexEntry) &&
           header.indexChecksum ==
               XXH3_64bits(bytes_ + header.indexOffset, size_ - header.indexOffset);
}

std::uint64_t LibraryFile::hashAt(std::size_t index) const {
    return readAt<IndexEntry>(bytes_, indexOffset_ + index * sizeof(IndexEntry)).nameHash;
}

std::uint64_t LibraryFile::offsetAt(std::size_t index) const {
    return readAt<IndexEntry>(bytes_, indexOffset_ + index * sizeof(IndexEntry)).offset;
}

std::optional<LibraryFile::Found> LibraryFile::find(std::string_view name,
                                                    std::uint64_t tryFirst) const {
    // With the default tryFirst of 0, entryAt finds nothing, since no entry lies inside the
    // header.
    if (const std::optional<KeptFile> next = entryAt(tryFirst); next && next->name == name) {
        return Found{tryFirst, *next};
    }
    const std::uint64_t hash = library_layout::hashOf(name);
    // Names can share a hash, so every index entry with that hash is tried.
    for (std::size_t index = firstHashNotBelow(hash); index < count_ && hashAt(index) == hash;
         ++index) {
        if (const std::optional<KeptFile> kept = at(index); kept && kept->name == name) {
            return Found{offsetAt(index), *kept};
        }
    }
    return std::nullopt;
}

// Below `low` every hash is smaller than `hash`, from `high` on none is.
std::size_t LibraryFile::firstHashNotBelow(std::uint64_t hash) const {
    std::size_t low = 0;
    std::size_t high = count_;
    while (low < high) {
        const std::uint64_t lowHash = hashAt(low);
        const std::uint64_t highHash = hashAt(high - 1);
        if (lowHash >= hash) {
            return low;
        }
        if (highHash < hash) {
            return high;
        }
        // Here lowHash < hash <= highHash, so the divisor is never zero. Example: with low 0, high
        // 100, hashes 0 to 990 and 495 sought, the result is 49.5, so index 49 is probed.
        const double share = static_cast<double>(hash - lowHash) /
                             static_cast<double>(highHash - lowHash) *
                             static_cast<double>(high - 1 - low);
        // The clamp keeps a rounded guess inside the range.
        const std::size_t guess = std::min(low + static_cast<std::size_t>(share), high - 1);
        if (hashAt(guess) < hash) {
            low = guess + 1;
        } else {
            high = guess;
        }
    }
    return low;
}

std::optional<KeptFile> LibraryFile::at(std::size_t index) const {
    return entryAt(offsetAt(index));
}

// A sound entry's checksum holds only at its start: another offset finds none.
std::optional<KeptFile> LibraryFile::entryAt(std::uint64_t offset) const {
    if (offset < sizeof(Header) || offset >= indexOffset_) {
        return std::nullopt;
    }
    // The view ends where the index begins, so an entry's sizes cannot reach past the entries.
    return keptFileAt(std::string_view(bytes_ + offset, indexOffset_ - offset));
}

}  // namespace plovik
