#include "search/run_library.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plovik {

RunLibrary::Shelf::Shelf(FieldSet fields, std::shared_ptr<const LibraryFile> file)
    : fields_(fields),
      file_(std::move(file)),
      sights_(file_ ? std::make_unique<std::atomic<Sight>[]>(file_->slots()) : nullptr) {}

std::optional<LibraryFile::Found> RunLibrary::Shelf::find(std::string_view name,
                                                          std::uint64_t tryFirst) const {
    return file_ ? file_->find(name, tryFirst) : std::nullopt;
}

void RunLibrary::Shelf::markSeen(std::uint64_t offset, bool upToDate) {
    sights_[offset / LibraryFile::kSlotSize].store(upToDate ? kUpToDate : kOutOfDate,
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
    return shelves_.emplace_back(fields, store_->load(keyOf(fields)));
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

void RunLibrary::save(bool sawEveryFile) {
    const std::lock_guard lock(mutex_);
    const bool dropUnseen = sawEveryFile && shelves_.size() == 1;
    for (Shelf& shelf : shelves_) {
        save(shelf, dropUnseen);
    }
}

// Nothing is written when every kept file was up to date and nothing was read: a search of an
// unchanged folder writes nothing. The files that stay go in as runs of the old library's bytes.
// A file read twice in one run, as when its terms changed, may be kept twice: the copy that no
// longer fits is dropped once a run sees it.
void RunLibrary::save(Shelf& shelf, bool dropUnseen) {
    const std::size_t keptCount = shelf.file_ ? shelf.file_->size() : 0;
    const auto stays = [&](std::size_t index) {
        const std::uint64_t slot = shelf.file_->offsetAt(index) / LibraryFile::kSlotSize;
        const Shelf::Sight sight = slot < shelf.file_->slots()
                                       ? shelf.sights_[slot].load(std::memory_order_relaxed)
                                       : Shelf::kOutOfDate;
        return sight == Shelf::kUpToDate || (sight == Shelf::kUnseen && !dropUnseen);
    };
    bool dropped = false;
    for (std::size_t index = 0; index < keptCount && !dropped; ++index) {
        dropped = !stays(index);
    }
    LibraryWriter* writer = shelf.writer_ || dropped ? writerOf(shelf) : nullptr;
    if (writer == nullptr) {
        return;
    }
    std::vector<std::string_view> staying;
    staying.reserve(keptCount);
    for (std::size_t index = 0; index < keptCount; ++index) {
        if (const std::optional<KeptFile> kept =
                stays(index) ? shelf.file_->at(index) : std::nullopt) {
            staying.push_back(kept->entry);
        }
    }
    std::sort(staying.begin(), staying.end(),
              [](std::string_view a, std::string_view b) { return a.data() < b.data(); });
    std::string_view run;
    for (const std::string_view entry : staying) {
        if (entry.data() != run.data() + run.size()) {
            writer->append(run);
            run = entry;
        } else {
            run = std::string_view(run.data(), run.size() + entry.size());
        }
    }
    writer->append(run);
    store_->finishWriting(*writer, keyOf(shelf.fields()));
}

}  // namespace plovik
