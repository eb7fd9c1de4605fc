#include "search/search_run.h"

#include "platform/open_folder.h"
#include "search/folder_file_list.h"
#include "search/judging_pool.h"
#include "search/listed_findings.h"

namespace plovik {
namespace {

// An empty key lists every candidate as it stands, without looking at any file.
void reportEvery(SearchObserver& observer, const std::vector<std::string>& names) {
    const SearchTerms terms{std::string(), observer.enabledFields()};
    for (const std::string& name : names) {
        observer.found(name, terms, std::nullopt);
    }
}

// Points the run to its pool while the pool lives, so that a stop reaches the pool.
class PoolScope {
  public:
    PoolScope(JudgingPool*& pointer, JudgingPool& pool) : pointer_(pointer) { pointer_ = &pool; }
    ~PoolScope() { pointer_ = nullptr; }
    PoolScope(const PoolScope&) = delete;
    PoolScope& operator=(const PoolScope&) = delete;

  private:
    JudgingPool*& pointer_;
};

// Marks the run running while it lives: whatever leaves the run, also a failure thrown through
// it, leaves it idle and its windows as after a normal end.
class RunningScope {
  public:
    RunningScope(bool& running, SearchObserver& observer) : running_(running), observer_(observer) {
        running_ = true;
    }
    ~RunningScope() {
        if (started_) {
            observer_.runEnded();
        }
        running_ = false;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

    void started() {
        observer_.runStarted();
        started_ = true;
    }

  private:
    bool& running_;
    SearchObserver& observer_;
    bool started_ = false;
};

}  // namespace

Result<RunEnd> SearchRun::start(SearchObserver& observer) {
    if (running_) {
        return RunEnd::Refused;
    }
    RunningScope running(running_, observer);
    stopRequested_ = false;
    observer.processEvents();
    running.started();
    SearchCandidates candidates = observer.takeCandidates();
    searchDir_ = candidates.folder;
    // An empty search box; a key that Shift-JIS cannot hold is searched for, and matches nothing.
    if (observer.searchKey() == std::string()) {
        if (candidates.listedAsJudged) {
            candidates.names = listFolderFiles(searchDir_);
        }
        reportEvery(observer, candidates.names);
        return RunEnd::Done;
    }
    const Result<void> scanned = candidates.listedAsJudged ? scanFolderAsListed(observer)
                                                           : scanCandidates(observer, candidates);
    if (!scanned) {
        return scanned.error();
    }
    return RunEnd::Done;
}

void SearchRun::requestStop() {
    stopRequested_ = true;
    if (pool_ != nullptr) {
        pool_->cancel();
    }
}

Result<void> SearchRun::scanCandidates(SearchObserver& observer,
                                       const SearchCandidates& candidates) {
    const std::vector<std::string>& names = candidates.names;
    const OpenFolder folder(searchDir_);
    JudgingOptions judging = observer.judging();
    judging.lookUpFirst = !candidates.listedFromTheFolder;
    NameListFeed feed(names);
    JudgingPool pool(folder, feed, judging, observer);
    const PoolScope poolScope(pool_, pool);
    for (std::size_t index = 0; index < names.size(); ++index) {
        observer.processEvents();
        observer.progress(index, names.size());
        if (stopRequested_) {
            break;
        }
        const SearchTerms terms{observer.searchKey(), observer.enabledFields()};
        const std::optional<CandidateVerdict> verdict = pool.take(index, terms);
        if (!verdict) {
            break;
        }
        if (verdict->hit) {
            observer.found(names[index], terms, verdict->match);
        }
        if (verdict->error) {
            return *verdict->error;
        }
    }
    return {};
}

Result<void> SearchRun::scanFolderAsListed(SearchObserver& observer) {
    const OpenFolder folder(searchDir_);
    FolderDataFiles files(searchDir_);
    JudgingOptions judging = observer.judging();
    judging.lookUpFirst = false;
    JudgingPool pool(folder, files, judging, observer);
    const PoolScope poolScope(pool_, pool);
    const SearchTerms terms{observer.searchKey(), observer.enabledFields()};
    ListedFindings findings;
    for (std::size_t index = 0; pool.hasCandidate(index); ++index) {
        std::optional<CandidateVerdict> verdict = pool.take(index, terms);
        if (!verdict) {
            return {};
        }
        findings.add(std::move(pool.takenName()), *std::move(verdict));
    }
    // A folder that cannot be listed to its end has no files, as in the file list.
    if (files.failed()) {
        return {};
    }
    return findings.report(observer, terms);
}

}  // namespace plovik
