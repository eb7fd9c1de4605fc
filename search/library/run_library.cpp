#include "search/library/run_library.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plovik {
namespace {

// The additions are written alone while they stay below this share of the whole: beyond it the
// whole is written again, with them.
constexpr std::size_t kWholePerAddition = 8;

// Appends the entries of `file` at `indexes` to `writer`, those that lie one after the other in
// one write.
void appendEntries(LibraryWriter& writer, const LibraryFile& file,
                   const std::vector<std::size_t>& indexes) {
    std::vector<std::string_view> entries;
    entries.reserve(indexes.size());
    for (const std::size_t index : indexes) {
        if (const std::optional<KeptFile> kept = file.at(index)) {
            entries.push_back(kept->entry);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](std::string_view a, std::string_view b) { return a.data() < b.data(); });
    std::string_view run;
    for (const std::string_view entry : entries) {
        if (entry.data() != run.data() + run.size()) {
            writer.append(run);
            run = entry;
        } else {
            run = std::string_view(run.data(), run.size() + entry.size());
        }
    }
    writer.append(run);
}

}  // namespace

RunLibrary::Shelf::Loaded::Loaded(std::shared_ptr<const LibraryFile> loaded)
    : file(std::move(loaded)),
      sights(file ? std::make_unique<std::atomic<Sight>[]>(file->slots()) : nullptr) {}

// A file of a subfolder stays when a run of the folder's own files did not see it.
bool RunLibrary::Shelf::Loaded::stays(std::size_t index, Seen seen) const {
    const std::uint64_t slot = file->offsetAt(index) / LibraryFile::kSlotSize;
    const Sight sight =
        slot < file->slots() ? sights[slot].load(std::memory_order_relaxed) : kOutOfDate;
    if (sight != kUnseen || seen == Seen::kSome) {
        return sight != kOutOfDate;
    }
    if (seen == Seen::kWholeTree) {
        return false;
    }
    const std::optional<KeptFile> kept = file->at(index);
    return kept && kept->name.find('/') != std::string_view::npos;
}

RunLibrary::Shelf::Shelf(FieldSet fields, std::shared_ptr<const LibraryFile> whole,
                         std::shared_ptr<const LibraryFile> additions)
    : fields_(fields), parts_{Loaded(std::move(whole)), Loaded(std::move(additions))} {}

RunLibrary::Shelf::Kept RunLibrary::Shelf::find(std::string_view name,
                                                std::uint64_t tryFirst) const {
    const Loaded& additions = loaded(Part::Additions);
    const Loaded& whole = loaded(Part::Whole);
    return {.additions = additions.file ? additions.file->find(name) : std::nullopt,
            .whole = whole.file ? whole.file->find(name, tryFirst) : std::nullopt};
}

void RunLibrary::Shelf::markSeen(Part part, std::uint64_t offset, bool upToDate) {
    loaded(part).sights[offset / LibraryFile::kSlotSize].store(upToDate ? kUpToDate : kOutOfDate,
                                                               std::memory_order_relaxed);
}

RunLibrary::RunLibrary(std::shared_ptr<const HeaderLibrary> store, const FileIdentity& folder)
    : store_(std::move(store)), folder_(folder) {}

LibraryKey RunLibrary::keyOf(FieldSet fields) const {
    return {.folderDevice = folder_.device, .folderInode = folder_.inode, .fields = fields};
}

RunLibrary::Shelf& RunLibrary::shelfFor(FieldSet fields) {
    const std::lock_guard lock(mutex_);
    return shelfOf(fields);
}

RunLibrary::Shelf& RunLibrary::shelfOf(FieldSet fields) {
    for (Shelf& shelf : shelves_) {
        if (shelf.fields() == fields) {
            return shelf;
        }
    }
    const LibraryKey key = keyOf(fields);
    return shelves_.emplace_back(fields, store_->load(key, Part::Whole),
                                 store_->load(key, Part::Additions));
}

// A folder where no library can be written is tried once.
LibraryWriter* RunLibrary::writerOf(Shelf& shelf) {
    if (!shelf.writerTried_) {
        shelf.writerTried_ = true;
        shelf.writer_ = store_->startWriting(keyOf(shelf.fields()));
    }
    return shelf.writer_.get();
}

// The writer takes its own lock for the write itself, so judges of one set of fields write one
// after the other and those of others side by side.
void RunLibrary::keep(FieldSet fields, std::string_view entries) {
    LibraryWriter* writer = nullptr;
    {
        const std::lock_guard lock(mutex_);
        writer = writerOf(shelfOf(fields));
    }
    if (writer != nullptr) {
        writer->append(entries);
    }
}

void RunLibrary::save(Seen seen) {
    const std::lock_guard lock(mutex_);
    for (Shelf& shelf : shelves_) {
        save(shelf, shelves_.size() == 1 ? seen : Seen::kSome);
    }
}

// Nothing is written when nothing was read and the additions stay as they are: a search of an
// unchanged folder writes nothing. Entries of the whole that are out of date, or of files that are
// gone, are harmless, since no identity matches them: they go when the whole is next written, or
// once they are many. A file read twice in one run, as when its terms changed, may be kept twice:
// the copy that no longer fits is dropped once a run sees it.
void RunLibrary::save(Shelf& shelf, Seen seen) {
    const Shelf::Loaded& whole = shelf.loaded(Part::Whole);
    const Shelf::Loaded& additions = shelf.loaded(Part::Additions);
    const auto staying = [seen](const Shelf::Loaded& part) {
        std::vector<std::size_t> indexes;
        for (std::size_t index = 0; index < part.size(); ++index) {
            if (part.stays(index, seen)) {
                indexes.push_back(index);
            }
        }
        return indexes;
    };
    const std::vector<std::size_t> wholeStaying = staying(whole);
    const std::vector<std::size_t> additionsStaying = staying(additions);
    const std::size_t read = shelf.writer_ ? shelf.writer_->count() : 0;
    const std::size_t wholeDropped = whole.size() - wholeStaying.size();
    const bool fewChanges =
        (read + additionsStaying.size() + wholeDropped) * kWholePerAddition <= whole.size();
    if (read == 0 && additionsStaying.size() == additions.size() && fewChanges) {
        return;
    }
    LibraryWriter* writer = writerOf(shelf);
    if (writer == nullptr) {
        return;
    }
    const LibraryKey key = keyOf(shelf.fields());
    if (additions.file) {
        appendEntries(*writer, *additions.file, additionsStaying);
    }
    if (fewChanges) {
        store_->finishWriting(*writer, key, Part::Additions);
        return;
    }
    if (whole.file) {
        appendEntries(*writer, *whole.file, wholeStaying);
    }
    if (store_->finishWriting(*writer, key, Part::Whole)) {
        store_->remove(key, Part::Additions);
    }
}

}  // namespace plovik
