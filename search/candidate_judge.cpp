#include "search/candidate_judge.h"

#include "platform/text_file_reader.h"
#include "search/data_file_names.h"

namespace plovik {
namespace {

// A file's blocks, which end early once the run no longer wants the verdict: a stop or a close
// need not wait for a long file.
class CancellableSource : public BlockSource {
  public:
    CancellableSource(BlockSource& file, const std::atomic<bool>& cancelled)
        : file_(file), cancelled_(cancelled) {}

    std::string_view nextBlock() override {
        return cancelled_.load(std::memory_order_relaxed) ? std::string_view() : file_.nextBlock();
    }
    bool failed() const override { return file_.failed(); }
    bool exhausted() const override { return file_.exhausted(); }

  private:
    BlockSource& file_;
    const std::atomic<bool>& cancelled_;
};

}  // namespace

CandidateJudge::CandidateJudge(const OpenFolder& folder, const JudgingOptions& options,
                               const std::atomic<bool>& cancelled)
    : subfolders_(folder),
      blockSize_(options.blockSize),
      lookUpFirst_(options.lookUpFirst),
      cancelled_(cancelled) {
    if (options.recordMatches) {
        scanner_.setListener(&recorder_.emplace());
    }
}

// A file below the folder is opened from the nearest folder on the way to the file before it,
// which the subfolder cache holds open: a tree's files come folder by folder, and a path walked
// whole for every file cost more the deeper the file.
CandidateVerdict CandidateJudge::judge(const std::string& name, const OpenFolder* holder,
                                       const SearchTerms& terms) {
    if (!hasScannedExtension(name)) {
        return {};
    }
    const std::optional<FileBeneath> place =
        holder != nullptr ? FileBeneath{*holder, name.substr(name.rfind('/') + 1), nullptr}
                          : subfolders_.locate(name);
    if (!place || (lookUpFirst_ && !place->folder.holdsPlainFile(place->name))) {
        return {};
    }
    TextFileReader file(place->folder, place->name, blockSize_);
    CandidateVerdict verdict;
    if (!file.error()) {
        CancellableSource source(file, cancelled_);
        verdict.hit = scanner_.scan(source, terms.key, terms.fields);
        if (recorder_) {
            verdict.match = recorder_->take();
        }
    }
    verdict.error = file.error();
    if (verdict.error) {
        verdict.error->path = name;
    }
    diskWaits_ += file.waitsForTheDisk() ? 1 : 0;
    return verdict;
}

}  // namespace plovik
