#include "search/judging/candidate_judge.h"

#include <utility>

#include "platform/text_file_reader.h"
#include "search/candidates/data_file_names.h"

namespace plovik {
namespace {

// A file's blocks, which end early once the run no longer wants the verdict: a stop or a close
// need not wait for a long file.
class CancellableSource : public BlockSource {
  public:
    CancellableSource(BlockSource& file, const std::atomic<bool>& cancelled)
        : file_(file), cancelled_(cancelled) {}

    std::string_view nextBlock() override {
        cut_ = cut_ || cancelled_.load(std::memory_order_relaxed);
        const std::string_view block = cut_ ? std::string_view() : file_.nextBlock();
        if (blocksAsked_++ == 0) {
            firstBlock_ = block;
        }
        return block;
    }
    bool failed() const override { return file_.failed(); }
    bool exhausted() const override { return file_.exhausted(); }

    // The file was let go before its end.
    bool cut() const { return cut_; }
    // All the bytes a scan saw, when they came in the first block, which is still at hand: no
    // block was asked for after it.
    std::optional<std::string_view> onlyBlock() const {
        return blocksAsked_ == 1 && !cut_ ? std::optional(firstBlock_) : std::nullopt;
    }

  private:
    BlockSource& file_;
    const std::atomic<bool>& cancelled_;
    bool cut_ = false;
    std::size_t blocksAsked_ = 0;
    std::string_view firstBlock_;
};

// A file's blocks read under a read lease (see ReadLease). A writer that opens the file meanwhile
// waits for the lease: between two blocks of a long file it is let go at once, and the file is
// then not kept. A file of one block is read before any writer could wait long.
class LeasedSource : public BlockSource {
  public:
    LeasedSource(BlockSource& file, std::optional<ReadLease>& lease) : file_(file), lease_(lease) {}

    std::string_view nextBlock() override {
        if (begun_ && lease_ && !file_.exhausted() && !lease_->stillHeld()) {
            lease_->release();
        }
        begun_ = true;
        return file_.nextBlock();
    }
    bool failed() const override { return file_.failed(); }
    bool exhausted() const override { return file_.exhausted(); }

  private:
    BlockSource& file_;
    std::optional<ReadLease>& lease_;
    bool begun_ = false;
};

}  // namespace

CandidateJudge::CandidateJudge(const OpenFolder& folder, const JudgingOptions& options,
                               const std::atomic<bool>& cancelled)
    : ownFolder_(folder, "."),
      subfolders_(ownFolder_.isOpen() ? ownFolder_ : folder),
      blockSize_(options.blockSize),
      lookUpFirst_(options.lookUpFirst),
      recordValues_(options.recordValues),
      cancelled_(cancelled),
      library_(options.library) {
    ScanListener* listener = options.recordMatches ? &recorder_.emplace() : nullptr;
    if (library_ != nullptr) {
        listener = &keeper_.emplace(entries_.values(), listener);
    }
    scanner_.setListener(listener);
}

CandidateJudge::~CandidateJudge() {
    handOverEntries();
}

// A file below the folder is opened from the nearest folder on the way to the file before it,
// which the subfolder cache holds open: a tree's files come folder by folder, and a path walked
// whole for every file cost more the deeper the file. A file that cannot be looked up is read, so
// that what the open finds is what it finds without a library.
CandidateVerdict CandidateJudge::judge(const std::string& name, const OpenFolder* holder,
                                       const SearchTerms& terms) {
    if (!hasScannedExtension(name)) {
        return {};
    }
    const std::optional<FileBeneath> place =
        holder != nullptr ? FileBeneath{*holder, name.substr(name.rfind('/') + 1), nullptr}
                          : subfolders_.locate(name);
    if (!place) {
        return {};
    }
    const RunLibrary::Shelf::Kept kept = keptFilesOf(name, terms.fields);
    if (lookUpFirst_ || kept.any()) {
        const std::optional<FileIdentity> identity = place->folder.plainFileIdentity(place->name);
        if (lookUpFirst_ && !identity) {
            return {};
        }
        if (kept.any() && identity) {
            if (std::optional<CandidateVerdict> verdict =
                    judgeByKeptValues(kept, *identity, terms, *place)) {
                return *std::move(verdict);
            }
        }
    }
    return judgeByReading(*place, name, terms);
}

// Looked up before the file is: a file that the library does not hold is read at once.
RunLibrary::Shelf::Kept CandidateJudge::keptFilesOf(const std::string& name, FieldSet fields) {
    if (library_ == nullptr) {
        return {};
    }
    if (shelf_ == nullptr || shelf_->fields() != fields) {
        shelf_ = &library_->shelfFor(fields);
        nextKept_ = 0;
    }
    const RunLibrary::Shelf::Kept kept = shelf_->find(name, nextKept_);
    if (kept.whole) {
        nextKept_ = kept.whole->offset + kept.whole->file.entry.size();
    }
    return kept;
}

// The additions are the later: a file kept there is judged by them, and its entry in the whole,
// if any, is out of date. Its first values are among the kept values when they are those of every
// field; other fields' values can differ from them, and the file is read for them.
std::optional<CandidateVerdict> CandidateJudge::judgeByKeptValues(
    const RunLibrary::Shelf::Kept& kept, const FileIdentity& identity, const SearchTerms& terms,
    const FileBeneath& place) {
    std::optional<KeptVerdict> verdict;
    std::string_view values;
    for (const auto& [part, found] : {std::pair(RunLibrary::Part::Additions, &kept.additions),
                                      std::pair(RunLibrary::Part::Whole, &kept.whole)}) {
        if (!*found) {
            continue;
        }
        if (!verdict && (*found)->file.identity == identity) {
            verdict = judgeKeptValues((*found)->file.values, heldKey_.footprintOf(terms.key),
                                      recorder_.has_value(), lowered_);
            values = (*found)->file.values;
            shelf_->markSeen(part, (*found)->offset, verdict.has_value());
        } else {
            shelf_->markSeen(part, (*found)->offset, false);
        }
    }
    if (!verdict) {
        return std::nullopt;
    }
    CandidateVerdict judged{.hit = verdict->hit,
                            .match = std::move(verdict->match),
                            .error = std::nullopt,
                            .values = {}};
    if (wantsValues(judged, terms)) {
        judged.values = terms.fields.all() ? firstValuesOfKept(values) : readValues(place);
    }
    return judged;
}

bool CandidateJudge::wantsValues(const CandidateVerdict& verdict, const SearchTerms& terms) const {
    return recordValues_ && (verdict.hit || terms.key == std::string());
}

// The scan of every field that first values come from, when the judging scan was not it.
FirstValues CandidateJudge::readValues(const FileBeneath& place) {
    TextFileReader file(place.folder, place.name, blockSize_);
    CancellableSource source(file, cancelled_);
    return readFirstValues(source);
}

// The clock is read before the open: a change after it is one that the kept values may miss.
CandidateVerdict CandidateJudge::judgeByReading(const FileBeneath& place, const std::string& name,
                                                const SearchTerms& terms) {
    const std::int64_t readStartNs = library_ != nullptr ? realTimeNs() : 0;
    startEntry(name, terms.fields);
    TextFileReader file(place.folder, place.name, blockSize_);
    CandidateVerdict verdict;
    bool whole = false;
    if (!file.error()) {
        std::optional<ReadLease> lease = leaseFor(file);
        LeasedSource leased(file, lease);
        CancellableSource source(leased, cancelled_);
        verdict.hit = scanner_.scan(source, terms.key, terms.fields);
        if (recorder_) {
            verdict.match = recorder_->take();
        }
        whole = !source.cut() && !file.error() && !scanner_.releasedValueHead() &&
                readUnwritten(file, lease, readStartNs);
        if (wantsValues(verdict, terms)) {
            const std::optional<std::string_view> bytes = source.onlyBlock();
            verdict.values = bytes ? readFirstValues(*bytes) : readValues(place);
        }
    }
    finishEntry(file, whole);
    verdict.error = file.error();
    if (verdict.error) {
        verdict.error->path = name;
    }
    diskWaits_ += file.waitsForTheDisk() ? 1 : 0;
    return verdict;
}

// A judge's entries all have the fields they were read with.
void CandidateJudge::startEntry(const std::string& name, FieldSet fields) {
    if (library_ == nullptr) {
        return;
    }
    if (fields != entriesFields_ || entries_.full()) {
        handOverEntries();
        entriesFields_ = fields;
    }
    entries_.begin(name);
}

// A file that is kept is leased while it is read, when the kernel lets the user lease it.
std::optional<ReadLease> CandidateJudge::leaseFor(const TextFileReader& file) const {
    if (library_ == nullptr || !file.identity() || file.identity()->device != library_->device()) {
        return std::nullopt;
    }
    return file.leaseAgainstWriters();
}

// True when what was read is the file as it stays until its identity changes. A write changes
// the file's times once, as it begins: a file read during a long write would be kept with bytes
// that are not yet final, under the identity it keeps once the write is over. A lease granted
// as the read begins proves that no process had the file open for writing; without one (a file
// of another user) the file's last change must lie further back than an ordinary write lasts.
// Either way its last change must lie far enough back that a later one shows (see
// laterChangesShow): the file is otherwise read again next time, until it has stood still. Nothing
// is asked of the system after the read: the lease was granted with no writer, so any change to
// the bytes since then is a write that began after the read did, and stamped times that the kept
// identity does not have; the entry is then never used. One let go during the read, because a
// writer waited for it, is not kept all the same.
bool CandidateJudge::readUnwritten(const TextFileReader& file,
                                   const std::optional<ReadLease>& lease,
                                   std::int64_t readStartNs) {
    if (!lease) {
        return false;
    }
    const FileIdentity& identity = *file.identity();
    switch (lease->taken()) {
        case ReadLease::Taken::kHeld:
            return !lease->released() && laterChangesShow(identity, readStartNs);
        case ReadLease::Taken::kUnavailable:
            return laterChangesShow(identity, readStartNs - kLongestWriteNs);
        case ReadLease::Taken::kRefusedWhileWritten:
            return false;
    }
    return false;
}

void CandidateJudge::finishEntry(const TextFileReader& file, bool whole) {
    if (library_ == nullptr) {
        return;
    }
    if (whole) {
        static_cast<void>(entries_.finish(*file.identity()));
    } else {
        entries_.cancel();
    }
}

void CandidateJudge::handOverEntries() {
    if (library_ != nullptr && !entries_.empty()) {
        library_->keep(entriesFields_, entries_.made());
        entries_.clear();
    }
}

}  // namespace plovik
