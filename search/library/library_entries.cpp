/*
 * Builds and parses library entries: an EntryHead, then the name, then the values, sealed by an
 * XXH3 checksum of everything after the checksum field. appendEntry writes one entry at a time,
 * KeptEntries builds entries in place in a reused buffer as values are appended, and keptFileAt
 * reads one back and checks its checksum.
 */
#include "search/library/library_entries.h"

#include <xxhash.h>

#include "search/library/library_layout.h"

namespace plovik {
namespace {

using library_layout::EntryHead;
using library_layout::kChecked;
using library_layout::readAt;

void seal(char* entry, std::size_t size) {
    // The first kChecked bytes hold the checksum itself, so only what follows them is hashed.
    const std::uint64_t checksum = XXH3_64bits(entry + kChecked, size - kChecked);
    std::memcpy(entry, &checksum, sizeof(checksum));
}

void appendHead(const EntryHead& head, std::string& bytes) {
    bytes.append(reinterpret_cast<const char*>(&head), sizeof(head));
}

}  // namespace

std::optional<KeptFile> madeEntryAt(std::string_view bytes) {
    if (bytes.size() < sizeof(EntryHead)) {
        return std::nullopt;
    }
    const auto head = readAt<EntryHead>(bytes.data(), 0);
    // Summed in 64 bits, so two 32-bit sizes cannot wrap: a name of 10 bytes and values of 100
    // give 166.
    const std::uint64_t size = sizeof(EntryHead) + std::uint64_t{head.nameSize} + head.valuesSize;
    if (size > bytes.size()) {
        return std::nullopt;
    }
    // The views point into `bytes`, which must outlive the result.
    return KeptFile{bytes.substr(sizeof(EntryHead), head.nameSize), head.identity,
                    bytes.substr(sizeof(EntryHead) + head.nameSize, head.valuesSize),
                    bytes.substr(0, size)};
}

std::optional<KeptFile> keptFileAt(std::string_view bytes) {
    std::optional<KeptFile> file = madeEntryAt(bytes);
    if (file && readAt<EntryHead>(bytes.data(), 0).checksum !=
                    XXH3_64bits(file->entry.data() + kChecked, file->entry.size() - kChecked)) {
        return std::nullopt;
    }
    return file;
}

void appendEntry(const KeptFile& file, std::string& bytes) {
    // An entry taken whole from a library or from KeptEntries is copied as it stands, its checksum
    // already right.
    if (!file.entry.empty()) {
        bytes.append(file.entry);
        return;
    }
    const std::size_t start = bytes.size();
    appendHead({0, file.identity, static_cast<std::uint32_t>(file.name.size()),
                static_cast<std::uint32_t>(file.values.size())},
               bytes);
    bytes.append(file.name);
    bytes.append(file.values);
    seal(bytes.data() + start, bytes.size() - start);
}

KeptEntries::KeptEntries() {
    bytes_.reserve(kBufferSize);
}

void KeptEntries::begin(std::string_view name) {
    start_ = bytes_.size();
    // Identity and values size stay zero until finish, when they are known.
    appendHead({0, {}, static_cast<std::uint32_t>(name.size()), 0}, bytes_);
    bytes_.append(name);
}

bool KeptEntries::finish(const FileIdentity& identity) {
    auto head = readAt<EntryHead>(bytes_.data(), start_);
    // Everything appended after the name is the values.
    const std::size_t valuesSize = bytes_.size() - start_ - sizeof(EntryHead) - head.nameSize;
    if (valuesSize > kMostValueBytes) {
        cancel();
        return false;
    }
    head.identity = identity;
    head.valuesSize = static_cast<std::uint32_t>(valuesSize);
    std::memcpy(bytes_.data() + start_, &head, sizeof(head));
    seal(bytes_.data() + start_, bytes_.size() - start_);
    start_ = bytes_.size();
    return true;
}

void KeptEntries::cancel() {
    bytes_.resize(start_);
}

// A buffer that an entry with many values made large is not kept that large.
void KeptEntries::clear() {
    bytes_.clear();
    // Memory is handed back and reserved anew only past twice the usual size.
    if (bytes_.capacity() > 2 * kBufferSize) {
        bytes_.shrink_to_fit();
        bytes_.reserve(kBufferSize);
    }
    start_ = 0;
}

}  // namespace plovik
