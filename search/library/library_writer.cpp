/*
 * Builds one library file on disk from entries that several threads append. Each append reserves a
 * byte range under the mutex and then writes outside it. finish waits for every append, sorts the
 * collected index by name hash, writes it after the entries and the header at offset 0, and
 * renames the file into place. A file that was not finished is removed by the destructor.
 */
#include "search/library/library_writer.h"

#include <xxhash.h>

#include <algorithm>
#include <utility>

#include "platform/write_all.h"
#include "search/library/library_entries.h"
#include "search/library/library_file.h"

namespace plovik {

using library_layout::Header;
using library_layout::IndexEntry;

std::unique_ptr<LibraryWriter> LibraryWriter::create(std::shared_ptr<const OwnFolder> folder,
                                                     std::string_view name) {
    std::optional<OwnFolder::NewFile> file = folder->createUnique(std::string(name) + ".");
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<LibraryWriter>(new LibraryWriter(std::move(folder), *std::move(file)));
}

LibraryWriter::LibraryWriter(std::shared_ptr<const OwnFolder> folder, OwnFolder::NewFile file)
    : folder_(std::move(folder)),
      temporary_(std::move(file.name)),
      descriptor_(std::move(file.descriptor)) {}

LibraryWriter::~LibraryWriter() {
    // Any writer whose finish did not succeed, or that was never finished, leaves no temporary
    // file behind.
    if (!finished_) {
        folder_->remove(temporary_);
    }
}

bool LibraryWriter::writeAt(std::string_view bytes, std::uint64_t offset) {
    return writeAllAt(descriptor_.get(), bytes, offset).has_value();
}

// Writers on several threads take their places one after the other and write side by side; the
// file is finished only once no write is in flight, and nothing is written after that.
void LibraryWriter::append(std::string_view entries) {
    std::vector<IndexEntry> index;
    std::uint64_t size = 0;
    // Entries are parsed outside both locks. Parsing stops at the first place where no whole entry
    // is made, so trailing bytes are neither indexed nor written.
    for (std::string_view rest = entries; const std::optional<KeptFile> file = madeEntryAt(rest);) {
        index.push_back({library_layout::hashOf(file->name), size});
        size += file->entry.size();
        rest.remove_prefix(file->entry.size());
    }
    // This lock is held until the write below ends, so finish, which takes it whole, waits for
    // every write that already has a place.
    const std::shared_lock writing(finishing_);
    std::uint64_t start = 0;
    {
        const std::lock_guard lock(mutex_);
        if (failed_ || finished_ || index.empty()) {
            return;
        }
        // Reserving the range under the mutex lets appends write side by side without overlapping.
        // With end_ at 1000 and 300 bytes of entries, this call writes bytes 1000 to 1299 and the
        // next starts at 1300.
        start = end_;
        end_ += size;
        for (IndexEntry& entry : index) {
            entry.offset += start;
        }
        index_.insert(index_.end(), index.begin(), index.end());
    }
    // The entries are already in index_ before the write. A failed write marks the file failed, so
    // finish refuses it and the destructor removes it.
    if (!writeAt(entries.substr(0, size), start)) {
        const std::lock_guard lock(mutex_);
        failed_ = true;
    }
}

std::uint64_t LibraryWriter::finishedSize() const {
    const std::lock_guard lock(mutex_);
    // end_ already counts the header, since it starts at the header's size.
    return end_ + index_.size() * sizeof(IndexEntry);
}

std::size_t LibraryWriter::count() const {
    const std::lock_guard lock(mutex_);
    return index_.size();
}

bool LibraryWriter::finish(const LibraryKey& key, std::string_view name) {
    const std::unique_lock closing(finishing_);
    const std::lock_guard lock(mutex_);
    if (failed_ || finished_) {
        return false;
    }
    // Lookups depend on the index being sorted by hash, and appends from several threads leave it
    // in arrival order.
    std::sort(index_.begin(), index_.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.nameHash < b.nameHash; });
    const std::string_view index(reinterpret_cast<const char*>(index_.data()),
                                 index_.size() * sizeof(IndexEntry));
    const Header header{.magic = library_layout::kMagic,
                        .version = library_layout::kVersion,
                        .headerSize = sizeof(Header),
                        .folderDevice = key.folderDevice,
                        .folderInode = key.folderInode,
                        .fields = key.fields.to_ullong(),
                        .count = index_.size(),
                        .indexOffset = end_,
                        .indexChecksum = XXH3_64bits(index.data(), index.size())};
    // The header goes in after the index, and the rename happens only once the descriptor has
    // closed cleanly. Any failing step leaves finished_ false.
    finished_ = writeAt(index, end_) &&
                writeAt({reinterpret_cast<const char*>(&header), sizeof(header)}, 0) &&
                descriptor_.close().has_value() && folder_->rename(temporary_, name);
    return finished_;
}

}  // namespace plovik
