/*
 * Reads and writes library files: a fixed header, then an index of name hashes and entry offsets
 * sorted by hash, then entries that each carry their own checksum. writeLibraryFile builds the
 * whole file in a uniquely named temporary through a buffered writer, writing the index and the
 * entries in order and the header at offset 0 last, then renames it over the path.
 * LibraryFile::open maps a file read-only and keeps it only if isSound accepts its header and
 * index checksum. find locates a name by guessing its place in the sorted index, and at checks
 * each entry before returning views into the mapping.
 */
#include "search/library_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_descriptor.h"

namespace plovik {
namespace {

constexpr std::array<char, 8> kMagic = {'P', 'l', 'o', 'v', 'i', 'k', 'H', 'L'};
// Raised whenever the layout or what a scan keeps changes: an older library is then rebuilt.
constexpr std::uint32_t kVersion = 1;

// Fixed at 64 bytes by the static_assert below. Its count and fileSize let a reader reject a file
// that was cut short before any index entry is read.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t headerSize;
    std::uint64_t folderDevice;
    std::uint64_t folderInode;
    std::uint64_t fields;
    std::uint64_t count;
    std::uint64_t fileSize;
    std::uint64_t indexChecksum;
};

// There is one of these per entry, sorted by nameHash; offset counts from the start of the file.
struct IndexEntry {
    std::uint64_t nameHash;
    std::uint64_t offset;
};

// Before each entry's name and values. Each entry has a checksum of its own, checked when it is
// used: checking the whole file at once made every search touch every page of it on one thread
// before the first file could be judged.
struct EntryHead {
    std::uint64_t checksum;  // of the rest of the head, the name and the values
    FileIdentity identity;
    std::uint32_t nameSize;
    std::uint32_t valuesSize;
};

// Pins the on-disk layout, so changing the size of any of these structs fails to compile.
static_assert(sizeof(Header) == 64 && sizeof(IndexEntry) == 16 && sizeof(EntryHead) == 56);

// The checksum field comes first in EntryHead, so it covers every byte of an entry after its first
// eight.
constexpr std::size_t kChecked = sizeof(std::uint64_t);  // where an entry's checked bytes begin

template <typename Value>
Value readAt(const char* bytes, std::size_t offset) {
    Value value;
    // memcpy reads a value at any offset of the mapping without depending on its alignment.
    std::memcpy(&value, bytes + offset, sizeof(Value));
    return value;
}

std::uint64_t hashOf(std::string_view name) {
    return XXH3_64bits(name.data(), name.size());
}

std::uint64_t entrySize(const KeptFile& file) {
    return sizeof(EntryHead) + file.name.size() + file.values.size();
}

// Writes through a buffer, at the places it is told.
class BufferedWriter {
  public:
    explicit BufferedWriter(int descriptor) : descriptor_(descriptor) {
        buffer_.reserve(kBufferSize);
    }

    void append(const void* bytes, std::size_t size) {
        buffer_.append(static_cast<const char*>(bytes), size);
        if (buffer_.size() >= kBufferSize) {
            flush();
        }
    }

    bool flush() {
        // Once a write fails, ok_ stays false and later flushes write nothing, though written_
        // still advances; the final flush reports the failure.
        ok_ = ok_ && writeAll(buffer_.data(), buffer_.size(), written_);
        written_ += buffer_.size();
        buffer_.clear();
        return ok_;
    }

    bool writeAll(const char* bytes, std::size_t size, std::uint64_t offset) const {
        while (size > 0) {
            // Writing at an explicit offset means the file position does not matter, and the
            // header can be written at 0 after everything else.
            const ssize_t count = ::pwrite(descriptor_, bytes, size, static_cast<off_t>(offset));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            // A return of zero counts as failure, so a write that makes no progress cannot loop
            // forever.
            if (count <= 0) {
                return false;
            }
            bytes += count;
            size -= static_cast<std::size_t>(count);
            offset += static_cast<std::uint64_t>(count);
        }
        return true;
    }

  private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    int descriptor_;
    std::string buffer_;
    // Writing starts right after the header, which writeWhole fills in last.
    std::uint64_t written_ = sizeof(Header);
    bool ok_ = true;
};

std::vector<IndexEntry> indexOf(const std::vector<KeptFile>& files) {
    std::vector<IndexEntry> index;
    index.reserve(files.size());
    // Offsets follow the order of files, which is the order appendEntry writes them in. Only the
    // index is sorted afterwards, so the offsets stay right. With 2 files, the first entry begins
    // at 64 + 2 * 16 = 96.
    std::uint64_t offset = sizeof(Header) + files.size() * sizeof(IndexEntry);
    for (const KeptFile& file : files) {
        index.push_back({hashOf(file.name), offset});
        offset += entrySize(file);
    }
    std::sort(index.begin(), index.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.nameHash < b.nameHash; });
    return index;
}

// `entry` is a buffer kept from one entry to the next.
void appendEntry(BufferedWriter& writer, const KeptFile& file, std::string& entry) {
    // The checksum starts as 0 and is filled in below, once the whole entry is in the buffer.
    const EntryHead head{0, file.identity, static_cast<std::uint32_t>(file.name.size()),
                         static_cast<std::uint32_t>(file.values.size())};
    entry.assign(reinterpret_cast<const char*>(&head), sizeof(head));
    entry.append(file.name);
    entry.append(file.values);
    // For a name of 10 bytes and values of 20 bytes, the entry is 86 bytes long and the checksum
    // covers the 78 bytes after its first 8.
    const std::uint64_t checksum = XXH3_64bits(entry.data() + kChecked, entry.size() - kChecked);
    std::memcpy(entry.data(), &checksum, sizeof(checksum));
    writer.append(entry.data(), entry.size());
}

bool writeWhole(int descriptor, const LibraryKey& key, const std::vector<KeptFile>& files) {
    BufferedWriter writer(descriptor);
    const std::vector<IndexEntry> index = indexOf(files);
    writer.append(index.data(), index.size() * sizeof(IndexEntry));
    std::string entry;
    for (const KeptFile& file : files) {
        appendEntry(writer, file, entry);
    }
    if (!writer.flush()) {
        return false;
    }
    // The header is written only after every entry has reached the file. fileSize is computed from
    // the same files, so it equals the number of bytes written.
    const Header header{
        .magic = kMagic,
        .version = kVersion,
        .headerSize = sizeof(Header),
        .folderDevice = key.folderDevice,
        .folderInode = key.folderInode,
        .fields = key.fields.to_ullong(),
        .count = files.size(),
        .fileSize = libraryFileSize(files),
        .indexChecksum = XXH3_64bits(index.data(), index.size() * sizeof(IndexEntry))};
    return writer.writeAll(reinterpret_cast<const char*>(&header), sizeof(header), 0);
}

}  // namespace

std::shared_ptr<const LibraryFile> LibraryFile::open(const std::string& path,
                                                     const LibraryKey& key) {
    // A FIFO in the library's place is opened without waiting for a writer, then passed over.
    const FileDescriptor descriptor(
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!descriptor.isOpen() || ::fstat(descriptor.get(), &status) != 0 ||
        !S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) < sizeof(Header)) {
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    // The mapping stays valid after the descriptor closes on return.
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor.get(), 0);
    if (bytes == MAP_FAILED) {
        return nullptr;
    }
    // count_ is read here from a header that is not yet checked. If isSound rejects the file,
    // dropping the pointer unmaps it.
    std::shared_ptr<const LibraryFile> file(new LibraryFile(static_cast<const char*>(bytes), size));
    return file->isSound(key) ? file : nullptr;
}

LibraryFile::LibraryFile(const char* bytes, std::size_t size)
    : bytes_(bytes), size_(size), count_(readAt<Header>(bytes, 0).count) {}

LibraryFile::~LibraryFile() {
    ::munmap(const_cast<char*>(bytes_), size_);
}

// The entries are checked one by one as they are used (see `at`).
bool LibraryFile::isSound(const LibraryKey& key) const {
    const auto header = readAt<Header>(bytes_, 0);
    // The count bound keeps the index inside the mapping before its checksum is read. Requiring
    // fileSize to equal the mapped size rejects a file that was cut short or extended.
    return header.magic == kMagic && header.version == kVersion &&
           header.headerSize == sizeof(Header) && header.folderDevice == key.folderDevice &&
           header.folderInode == key.folderInode && header.fields == key.fields.to_ullong() &&
           header.fileSize == size_ &&
           header.count <= (size_ - sizeof(Header)) / sizeof(IndexEntry) &&
           header.indexChecksum ==
               XXH3_64bits(bytes_ + sizeof(Header), header.count * sizeof(IndexEntry));
}

std::uint64_t LibraryFile::hashAt(std::size_t index) const {
    return readAt<IndexEntry>(bytes_, sizeof(Header) + index * sizeof(IndexEntry)).nameHash;
}

std::uint64_t LibraryFile::offsetAt(std::size_t index) const {
    return readAt<IndexEntry>(bytes_, sizeof(Header) + index * sizeof(IndexEntry)).offset;
}

std::optional<LibraryFile::Found> LibraryFile::find(std::string_view name) const {
    const std::uint64_t hash = hashOf(name);
    // Different names may share a hash, so every index entry with this hash is tried, and a
    // damaged entry is skipped rather than ending the search.
    for (std::size_t index = firstHashNotBelow(hash); index < count_ && hashAt(index) == hash;
         ++index) {
        if (const std::optional<KeptFile> kept = at(index); kept && kept->name == name) {
            return Found{index, *kept};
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
        // Past these two checks, lowHash < hash <= highHash holds, so the division below never has
        // a zero denominator.
        if (lowHash >= hash) {
            return low;
        }
        if (highHash < hash) {
            return high;
        }
        // For example, with hash 100 at low 0 and hash 500 at high - 1 = 4, looking for 300 gives
        // a share of 200 / 400 * 4 = 2, so index 2 is probed first.
        const double share = static_cast<double>(hash - lowHash) /
                             static_cast<double>(highHash - lowHash) *
                             static_cast<double>(high - 1 - low);
        // The min keeps a rounding error in the double from probing beyond the range.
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
    const std::uint64_t offset = offsetAt(index);
    // An entry must begin after the index and leave room for a whole EntryHead. Since size_ is at
    // least the header size, which exceeds the EntryHead size, the subtraction cannot wrap.
    if (offset < sizeof(Header) + count_ * sizeof(IndexEntry) ||
        offset > size_ - sizeof(EntryHead)) {
        return std::nullopt;
    }
    const auto head = readAt<EntryHead>(bytes_, offset);
    const std::uint64_t checkedSize =
        sizeof(EntryHead) - kChecked + std::uint64_t{head.nameSize} + head.valuesSize;
    // Because of the check above, size_ - offset - kChecked cannot wrap. A damaged nameSize or
    // valuesSize is rejected here before any hashing reads past the mapping.
    if (checkedSize > size_ - offset - kChecked ||
        head.checksum != XXH3_64bits(bytes_ + offset + kChecked, checkedSize)) {
        return std::nullopt;
    }
    const char* name = bytes_ + offset + sizeof(EntryHead);
    // The returned views point into the mapping and are valid only while this LibraryFile lives.
    return KeptFile{std::string_view(name, head.nameSize), head.identity,
                    std::string_view(name + head.nameSize, head.valuesSize)};
}

std::uint64_t libraryFileSize(const std::vector<KeptFile>& files) {
    std::uint64_t size = sizeof(Header) + files.size() * sizeof(IndexEntry);
    for (const KeptFile& file : files) {
        size += entrySize(file);
    }
    return size;
}

// The temporary file has a name of its own, so two writers at once never write into one file;
// the last rename wins, and either library is whole.
bool writeLibraryFile(const std::string& path, const LibraryKey& key,
                      const std::vector<KeptFile>& files) {
    // mkostemp replaces the six trailing X's with a unique suffix in the same folder.
    std::string temporary = path + ".XXXXXX";
    FileDescriptor descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!descriptor.isOpen()) {
        return false;
    }
    const bool written = writeWhole(descriptor.get(), key, files) &&
                         descriptor.close().has_value() &&
                         ::rename(temporary.c_str(), path.c_str()) == 0;
    // Any failing step, including the rename, removes the temporary file; after a successful
    // rename, that name no longer exists.
    if (!written) {
        ::unlink(temporary.c_str());
    }
    return written;
}

}  // namespace plovik
