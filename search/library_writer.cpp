/*
 * Writes a library file through a temporary file beside its final path. Appends from any thread
 * reserve consecutive ranges under `mutex_`, then write them side by side, adding name-hash index
 * entries for the whole entries they wrote. `finish` waits on `finishing_` until no append is in
 * flight, then writes the sorted index after the data and the header at offset 0, and renames the
 * file into place. A writer destroyed without a successful finish removes its temporary file.
 */
#include "search/library_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdlib>

#include "platform/write_all.h"

namespace plovik {

using library_layout::Header;
using library_layout::IndexEntry;

std::unique_ptr<LibraryWriter> LibraryWriter::create(const std::string& path) {
    // mkostemp replaces the six X's in place, so `temporary` ends up holding the real name that
    // the destructor and `finish` use.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::unique_ptr<LibraryWriter>(new LibraryWriter(std::move(temporary), descriptor));
}

LibraryWriter::LibraryWriter(std::string temporary, int descriptor)
    : temporary_(std::move(temporary)), descriptor_(descriptor) {}

LibraryWriter::~LibraryWriter() {
    if (!finished_) {
        ::unlink(temporary_.c_str());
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
    // Only whole entries count: the loop stops where `madeEntryAt` finds none, and bytes past that
    // are neither indexed nor written. Entries of 100 and 50 bytes give offsets 0 and 100 and a
    // size of 150.
    for (std::string_view rest = entries; const std::optional<KeptFile> file = madeEntryAt(rest);) {
        index.push_back({library_layout::hashOf(file->name), size});
        size += file->entry.size();
        rest.remove_prefix(file->entry.size());
    }
    const std::shared_lock writing(finishing_);
    std::uint64_t start = 0;
    {
        const std::lock_guard lock(mutex_);
        if (failed_ || finished_ || index.empty()) {
            return;
        }
        // Reserving the range under the lock lets the write go on outside it; with `end_` at 64,
        // the entries above land at 64 and 164, and `end_` becomes 214.
        start = end_;
        end_ += size;
        for (IndexEntry& entry : index) {
            entry.offset += start;
        }
        index_.insert(index_.end(), index.begin(), index.end());
    }
    if (!writeAt(entries.substr(0, size), start)) {
        const std::lock_guard lock(mutex_);
        failed_ = true;
    }
}

std::uint64_t LibraryWriter::finishedSize() const {
    const std::lock_guard lock(mutex_);
    return end_ + index_.size() * sizeof(IndexEntry);
}

std::size_t LibraryWriter::count() const {
    const std::lock_guard lock(mutex_);
    return index_.size();
}

bool LibraryWriter::finish(const LibraryKey& key, const std::string& path) {
    const std::unique_lock closing(finishing_);
    const std::lock_guard lock(mutex_);
    if (failed_ || finished_) {
        return false;
    }
    // The checksum is taken over these sorted bytes exactly as they are written.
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
    // The steps run in order and stop at the first failure, which leaves `finished_` false so that
    // the destructor still removes the temporary file.
    finished_ = writeAt(index, end_) &&
                writeAt({reinterpret_cast<const char*>(&header), sizeof(header)}, 0) &&
                descriptor_.close().has_value() && ::rename(temporary_.c_str(), path.c_str()) == 0;
    return finished_;
}

}  // namespace plovik
