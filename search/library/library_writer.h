#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/own_folder.h"
#include "search/library/library_layout.h"

namespace plovik {

struct LibraryKey;

// A library file in the making: whole entries are appended, from any thread, while a run reads its
// files; once the run is over the index and the header go in, and the file is renamed to take the
// old library's place, so that a reader finds the old one or the new one, never a part. It is
// written under a name of its own in the library's folder, so two writers never share a file, and
// removed when it is not finished.
class LibraryWriter {
  public:
    // A file in `folder`, named after `name`; empty when no file can be made there (a folder
    // that is read-only, or full).
    static std::unique_ptr<LibraryWriter> create(std::shared_ptr<const OwnFolder> folder,
                                                 std::string_view name);
    ~LibraryWriter();

    LibraryWriter(const LibraryWriter&) = delete;
    LibraryWriter& operator=(const LibraryWriter&) = delete;

    // Appends the whole entries of `entries`, as KeptEntries makes them or a library file holds
    // them once checked (their checksums are not checked again). Once a write has failed (a full
    // disk), nothing more is written and the file is never finished.
    void append(std::string_view entries);
    // The size the file will have once finished.
    std::uint64_t finishedSize() const;
    // How many entries it holds.
    std::size_t count() const;
    // Writes the index and the header, and puts the file at `name` in its folder; false when
    // that failed.
    bool finish(const LibraryKey& key, std::string_view name);

    const std::shared_ptr<const OwnFolder>& folder() const { return folder_; }

  private:
    LibraryWriter(std::shared_ptr<const OwnFolder> folder, OwnFolder::NewFile file);
    bool writeAt(std::string_view bytes, std::uint64_t offset);

    std::shared_ptr<const OwnFolder> folder_;
    std::string temporary_;
    FileDescriptor descriptor_;
    std::shared_mutex finishing_;  // held shared by each write, whole by the finish
    mutable std::mutex mutex_;     // for what follows
    bool failed_ = false;
    bool finished_ = false;
    std::uint64_t end_ = sizeof(library_layout::Header);
    std::vector<library_layout::IndexEntry> index_;
};

}  // namespace plovik
