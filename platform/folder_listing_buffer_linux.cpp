#include <dirent.h>

#include <algorithm>
#include <cerrno>

#include "platform/folder_listing_buffer.h"

namespace plovik {
namespace {

// Room for some 1,500 entries of short names; a larger folder doubles it as often as it needs.
constexpr std::size_t kFirstSize = 64 << 10;

}  // namespace

// The entries are taken from the buffer only once the folder is read, since growing it moves
// them. The system aligns every entry for its structure, and the buffer's start is aligned too.
int FolderEntryBuffer::read(int folder) {
    std::size_t used = 0;
    int failure = 0;
    for (;;) {
        if (buffer_.size() - used < sizeof(dirent64)) {  // the system wants room for the longest
            buffer_.resize(std::max(kFirstSize, buffer_.size() * 2));
        }
        const ssize_t got = ::getdents64(folder, buffer_.data() + used, buffer_.size() - used);
        if (got <= 0) {
            failure = got < 0 ? errno : 0;
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    entries_.clear();
    for (std::size_t at = 0; at < used;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + at);
        entries_.push_back({entry->d_name, entry->d_type});
        at += entry->d_reclen;
    }
    return failure;
}

}  // namespace plovik
