#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plovik {

// Reads a folder's entries whole with the system's own call, into a buffer kept from one folder
// to the next. The C library's folder stream allocates a buffer for each folder, asks about the
// folder again once it is open, and reads 32 KiB at a time, which a large folder takes many calls
// for.
class FolderEntryBuffer {
  public:
    // One entry as the system's read gives it.
    struct Entry {
        std::string_view name;  // followed by a NUL, so its data can be handed to a system call
        unsigned char type;     // DT_REG, DT_DIR, DT_LNK ...; DT_UNKNOWN where none is given
    };

    // Reads every entry of the open folder `folder`; 0, or the error number of a failed read,
    // with the entries read before it kept. The entries are valid until the next read.
    int read(int folder);
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<char> buffer_;
    std::vector<Entry> entries_;
};

}  // namespace plovik
