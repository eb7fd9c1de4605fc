#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/file_identity.h"
#include "search/library/header_library.h"
#include "search/library/library_file.h"
#include "search/library/library_writer.h"
#include "search/request/header_field.h"

namespace plovik {

// The library as one run uses it: for each set of fields the run judges with, the folder's
// library (its whole and its additions, see HeaderLibrary::Part), loaded when first asked for, and
// the new library that what the run's judges read goes into as they read it. Once the run is over
// that becomes the library's additions, with the old additions that are still up to date, or,
// once the additions would no longer be few, its whole, with every kept file that is. Its judges
// share it, each from its own thread.
class RunLibrary {
  public:
    using Part = HeaderLibrary::Part;

    // Which files of the folder a run looked up, each with the one set of fields it judged with:
    // some, every file of the folder itself, or every file of its whole tree.
    enum class Seen : std::uint8_t { kSome, kFolderFiles, kWholeTree };

    // The library of one set of fields, which of its files the run has looked up, and the new
    // library being written.
    class Shelf {
      public:
        Shelf(FieldSet fields, std::shared_ptr<const LibraryFile> whole,
              std::shared_ptr<const LibraryFile> additions);

        FieldSet fields() const { return fields_; }

        // A name's kept files in each part; the additions are the later.
        struct Kept {
            std::optional<LibraryFile::Found> additions;
            std::optional<LibraryFile::Found> whole;

            bool any() const { return additions || whole; }
        };
        // See LibraryFile::find: `tryFirst` is tried in the whole.
        Kept find(std::string_view name, std::uint64_t tryFirst) const;
        // Says whether the file found in `part` at `offset` could be judged by its kept values:
        // one that could not, since its identity changed, is not written again.
        void markSeen(Part part, std::uint64_t offset, bool upToDate);

      private:
        friend class RunLibrary;

        enum Sight : std::uint8_t { kUnseen, kUpToDate, kOutOfDate };

        // One part's file, and what the run saw of its entries, by slot (LibraryFile::kSlotSize).
        struct Loaded {
            explicit Loaded(std::shared_ptr<const LibraryFile> loaded);
            bool stays(std::size_t index, Seen seen) const;
            std::size_t size() const { return file ? file->size() : 0; }

            std::shared_ptr<const LibraryFile> file;  // none when there was no sound one
            std::unique_ptr<std::atomic<Sight>[]> sights;
        };

        Loaded& loaded(Part part) { return parts_[static_cast<std::size_t>(part)]; }
        const Loaded& loaded(Part part) const { return parts_[static_cast<std::size_t>(part)]; }

        FieldSet fields_;
        std::array<Loaded, 2> parts_;            // by Part
        std::unique_ptr<LibraryWriter> writer_;  // once the run has read a file
        bool writerTried_ = false;
    };

    // For the searched folder `folder`, whose file system keeps exact change times.
    RunLibrary(std::shared_ptr<const HeaderLibrary> store, const FileIdentity& folder);

    // The device of the searched folder: a file elsewhere, below a mount point in the folder, is
    // judged by reading it.
    std::uint64_t device() const { return folder_.device; }

    // Stays valid as long as the run's library.
    Shelf& shelfFor(FieldSet fields);

    // Whole entries (see KeptEntries) that a judge read with `fields`, for the next run.
    void keep(FieldSet fields, std::string_view entries);

    // Writes what each shelf's run read, with what stays of the old library (see the class). A
    // kept file that the run would have looked up, as `seen` says, and did not is gone.
    void save(Seen seen);

  private:
    LibraryKey keyOf(FieldSet fields) const;
    Shelf& shelfOf(FieldSet fields);        // with the lock held
    LibraryWriter* writerOf(Shelf& shelf);  // likewise
    void save(Shelf& shelf, Seen seen);

    std::shared_ptr<const HeaderLibrary> store_;
    FileIdentity folder_;
    std::mutex mutex_;
    std::list<Shelf> shelves_;
};

}  // namespace plovik
