#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "search/search_observer.h"

namespace plovik {

class JudgingPool;

// How a start that met no failure ended.
enum class RunEnd {
    Done,     // the run went through its candidates, or up to a stop request
    Refused,  // a run was in progress already; nothing happened
};

// Searches the candidates that its observer gives for files whose enabled header fields contain
// the key.
class SearchRun {
  public:
    // Runs a whole search. A file that cannot be opened or read ends it with that error, at the
    // file's turn; what was found until then stays. A request while a run is in progress is
    // refused and returns at once. Whatever fails, the run is idle again afterwards.
    [[nodiscard]] Result<RunEnd> start(SearchObserver& observer);

    // Takes effect before the next candidate; the files being judged ahead are let go at once.
    // From the run's own thread (an event handler during the run).
    void requestStop();

    bool isRunning() const { return running_; }
    // Since the run in progress started; an observer that takes long to give the candidates
    // looks at it meanwhile.
    bool stopRequested() const { return stopRequested_.load(); }

    // The folder of the last run, in which its results are found.
    const std::string& searchDir() const { return searchDir_; }

    // For results put back from an earlier run: the folder in which that run found them.
    void restoreSearchDir(std::string folder) { searchDir_ = std::move(folder); }

  private:
    friend class PoolScope;

    Result<void> scan(SearchObserver& observer, const SearchCandidates& candidates);
    Result<void> takeTurnsApart(SearchObserver& observer, const SearchCandidates& candidates);
    Result<void> takeTurns(SearchObserver& observer, const SearchCandidates& candidates,
                           bool eventsEachTurn);
    Result<void> scanAsFed(SearchObserver& observer, CandidateFeed& feed);
    Result<void> scanFolderAsListed(SearchObserver& observer);

    std::string searchDir_;
    // Set by a stop request, read at each turn, also on the turns' own thread.
    std::atomic<bool> stopRequested_ = false;
    bool running_ = false;
    std::mutex poolMutex_;  // a stop request reaches the pool while the turns' thread makes it
    JudgingPool* pool_ = nullptr;  // of the run in progress
};

}  // namespace plovik
