#include "search/search_run.h"

#include <exception>
#include <system_error>
#include <thread>

#include "platform/open_folder.h"
#include "search/folder_file_list.h"
#include "search/judging_pool.h"
#include "search/listed_findings.h"

namespace plovik {
namespace {

// An empty key lists every candidate as it stands, without looking at any file.
void reportEvery(SearchObserver& observer, CandidateFeed& feed) {
    const SearchTerms terms{std::string(), observer.enabledFields()};
    std::string name;
    while (const std::optional<std::string_view> next = feed.next()) {
        name.assign(*next);
        observer.found(name, terms, std::nullopt);
    }
}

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

// Points the run to its pool while the pool lives, so that a stop reaches the pool; a stop
// request from another thread finds either the pool or none.
class PoolScope {
  public:
    PoolScope(SearchRun& run, JudgingPool& pool) : run_(run) { point(&pool); }
    ~PoolScope() { point(nullptr); }
    PoolScope(const PoolScope&) = delete;
    PoolScope& operator=(const PoolScope&) = delete;

  private:
    void point(JudgingPool* pool) {
        const std::lock_guard lock(run_.poolMutex_);
        run_.pool_ = pool;
    }

    SearchRun& run_;
};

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
        NameListFeed names(candidates.names);
        reportEvery(observer, candidates.feed != nullptr ? *candidates.feed : names);
        return RunEnd::Done;
    }
    const Result<void> scanned = scan(observer, candidates);
    if (!scanned) {
        return scanned.error();
    }
    return RunEnd::Done;
}

Result<void> SearchRun::scan(SearchObserver& observer, const SearchCandidates& candidates) {
    if (candidates.listedAsJudged) {
        return scanFolderAsListed(observer);
    }
    if (candidates.feed != nullptr) {
        return scanAsFed(observer, *candidates.feed);
    }
    if (observer.takesTurnsApart()) {
        return takeTurnsApart(observer, candidates);
    }
    return takeTurns(observer, candidates, true);
}

void SearchRun::requestStop() {
    stopRequested_ = true;
    const std::lock_guard lock(poolMutex_);
    if (pool_ != nullptr) {
        pool_->cancel();
    }
}

// The turns go to a thread of their own while this one waits with the observer. A thread that
// cannot be made leaves the turns to this one; a failure on it is thrown here.
Result<void> SearchRun::takeTurnsApart(SearchObserver& observer,
                                       const SearchCandidates& candidates) {
    std::atomic<bool> over = false;
    Result<void> taken;
    std::exception_ptr failure;
    std::thread turns;
    try {
        turns = std::thread([&] {
            try {
                taken = takeTurns(observer, candidates, false);
            } catch (...) {
                failure = std::current_exception();
            }
            over = true;
            observer.wakeUp();
        });
    } catch (const std::system_error&) {
        return takeTurns(observer, candidates, true);
    }
    try {
        observer.waitForTurns(over);
    } catch (...) {
        requestStop();
        turns.join();
        throw;
    }
    turns.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return taken;
}

Result<void> SearchRun::takeTurns(SearchObserver& observer, const SearchCandidates& candidates,
                                  bool eventsEachTurn) {
    const std::vector<std::string>& names = candidates.names;
    const OpenFolder folder(searchDir_);
    JudgingOptions judging = observer.judging();
    judging.lookUpFirst = !candidates.listedFromTheFolder;
    NameListFeed feed(names);
    JudgingPool pool(folder, feed, judging, observer);
    const PoolScope poolScope(*this, pool);
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (eventsEachTurn) {
            observer.processEvents();
        }
        observer.progress(index, names.size());
        if (stopRequested_) {
            break;
        }
        const SearchTerms terms = observer.searchTerms();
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

Result<void> SearchRun::scanAsFed(SearchObserver& observer, CandidateFeed& feed) {
    const OpenFolder folder(searchDir_);
    JudgingOptions judging = observer.judging();
    judging.lookUpFirst = false;
    JudgingPool pool(folder, feed, judging, observer);
    const PoolScope poolScope(*this, pool);
    const SearchTerms terms = observer.searchTerms();
    for (std::size_t index = 0; pool.hasCandidate(index) && !stopRequested_; ++index) {
        const std::optional<CandidateVerdict> verdict = pool.take(index, terms);
        if (!verdict) {
            break;
        }
        if (verdict->hit) {
            observer.found(pool.takenName(), terms, verdict->match);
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
    const PoolScope poolScope(*this, pool);
    const SearchTerms terms = observer.searchTerms();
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
