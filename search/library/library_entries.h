#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace plovik {

// A data file's kept values (see KeptValuesRecorder) and the identity it had when they were read.
struct KeptFile {
    std::string_view name;  // relative to the searched folder
    FileIdentity identity;
    std::string_view values;
    // The whole entry as a library file holds it, when the file came from one or from
    // KeptEntries: it is then written as it stands.
    std::string_view entry = {};
};

// The entry at the start of `bytes` when it is sound: within `bytes`, its checksum right.
std::optional<KeptFile> keptFileAt(std::string_view bytes);
// The entry at the start of `bytes` when it lies within them, its checksum not checked: for
// entries this program has just made, or checked already.
std::optional<KeptFile> madeEntryAt(std::string_view bytes);

// Appends `file` to `bytes` as a library file holds it.
void appendEntry(const KeptFile& file, std::string& bytes);

// Entries in a library file's own layout, made one after the other in one buffer as a judge reads
// its files, and handed on whenever the buffer fills: its memory is then used again, since memory
// fresh from the system costs a fault for every page.
class KeptEntries {
  public:
    // Less room than this is left: the entries made are to be handed on before the next begins.
    static constexpr std::size_t kRoomForAnEntry = std::size_t{64} << 10;
    // A file's header values take some hundred bytes; one whose values take more than this is
    // read every time rather than kept.
    static constexpr std::size_t kMostValueBytes = std::size_t{1} << 20;

    KeptEntries();

    // Starts an entry for `name`: its values are then appended to `values()`, which stays the
    // same string throughout.
    void begin(std::string_view name);
    std::string& values() { return bytes_; }
    // Ends the entry begun last, as the values of a file with `identity`; false when they were
    // too many to keep, and were dropped.
    bool finish(const FileIdentity& identity);
    // Drops the entry begun last.
    void cancel();

    bool full() const { return bytes_.capacity() - bytes_.size() < kRoomForAnEntry; }
    bool empty() const { return bytes_.empty(); }
    // The entries made since the last clear, whole, between two entries.
    std::string_view made() const { return bytes_; }
    void clear();

  private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    std::string bytes_;
    std::size_t start_ = 0;  // of the entry begun last
};

}  // namespace plovik
