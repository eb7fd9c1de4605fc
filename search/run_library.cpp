#include "search/run_library.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace plovik {

RunLibrary::Shelf::Shelf(FieldSet fields, std::shared_ptr<const LibraryFile> file)
    : fields_(fields),
      file_(std::move(file)),
      sights_(file_ ? std::make_unique<std::atomic<Sight>[]>(file_->size()) : nullptr) {}

std::optional<LibraryFile::Found> RunLibrary::Shelf::find(std::string_view name) const {
    return file_ ? file_->find(name) : std::nullopt;
}

void RunLibrary::Shelf::markSeen(std::size_t index, bool upToDate) {
    sights_[index].store(upToDate ? kUpToDate : kOutOfDate, std::memory_order_relaxed);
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

void RunLibrary::keep(std::vector<FreshFile> files) {
    const std::lock_guard lock(mutex_);
    if (fresh_.empty()) {
        fresh_ = std::move(files);
        return;
    }
    std::move(files.begin(), files.end(), std::back_inserter(fresh_));
}

void RunLibrary::save(bool sawEveryFile) {
    const std::lock_guard lock(mutex_);
    for (const FreshFile& file : fresh_) {
        shelfOf(file.fields);
    }
    const bool dropUnseen = sawEveryFile && shelves_.size() == 1;
    for (const Shelf& shelf : shelves_) {
        save(shelf, dropUnseen);
    }
}

// Nothing is written when every kept file was up to date and nothing was read: a search of an
// unchanged folder writes nothing. A file read twice in one run, as when its terms changed, may be
// kept twice: the copy that no longer fits is dropped once a run sees it.
void RunLibrary::save(const Shelf& shelf, bool dropUnseen) {
    const std::size_t keptCount = shelf.file_ ? shelf.file_->size() : 0;
    const auto stays = [&](std::size_t index) {
        const Shelf::Sight sight = shelf.sights_[index].load(std::memory_order_relaxed);
        return sight == Shelf::kUpToDate || (sight == Shelf::kUnseen && !dropUnseen);
    };
    std::vector<std::size_t> staying;
    staying.reserve(keptCount);
    for (std::size_t index = 0; index < keptCount; ++index) {
        if (stays(index)) {
            staying.push_back(index);
        }
    }
    const auto isFresh = [&](const FreshFile& file) { return file.fields == shelf.fields(); };
    if (staying.size() == keptCount && std::none_of(fresh_.begin(), fresh_.end(), isFresh)) {
        return;
    }
    std::vector<KeptFile> files;
    files.reserve(staying.size() + fresh_.size());
    for (const std::size_t index : staying) {
        if (const std::optional<KeptFile> kept = shelf.file_->at(index)) {
            files.push_back(*kept);
        }
    }
    for (const FreshFile& file : fresh_) {
        if (isFresh(file)) {
            files.push_back({file.name, file.identity, file.values});
        }
    }
    store_->save(keyOf(shelf.fields()), files);
}

}  // namespace plovik
