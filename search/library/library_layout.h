#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/file_identity.h"

// How a library file lies on disk: the header, the entries one after the other, then the index of
// the names' hashes, sorted. The index comes last so that a run can write its entries while it
// reads the files, and the index once it knows them all.
namespace plovik::library_layout {

inline constexpr std::array<char, 8> kMagic = {'P', 'l', 'o', 'v', 'i', 'k', 'H', 'L'};
// Raised whenever the layout or what a scan keeps changes: an older library is then rebuilt.
inline constexpr std::uint32_t kVersion = 1;

struct Header {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t headerSize;
    std::uint64_t folderDevice;
    std::uint64_t folderInode;
    std::uint64_t fields;
    std::uint64_t count;
    std::uint64_t indexOffset;
    std::uint64_t indexChecksum;
};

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

static_assert(sizeof(Header) == 64 && sizeof(IndexEntry) == 16 && sizeof(EntryHead) == 56);

inline constexpr std::size_t kChecked = sizeof(std::uint64_t);  // where the checked bytes begin

template <typename Value>
Value readAt(const char* bytes, std::size_t offset) {
    Value value;
    std::memcpy(&value, bytes + offset, sizeof(Value));
    return value;
}

// The hash of a file's name that the index is sorted by.
std::uint64_t hashOf(std::string_view name);

}  // namespace plovik::library_layout
