#pragma once

#include <atomic>
#include <mutex>

namespace plovik {

class FolderTreeListing;
class JudgingPool;

// What a run's thread shares with those who ask it to stop or whether it is ending: the stop flag,
// and what a stop must reach while it lives (the pool that judges, the listing of a tree), so
// that a stop ends a wait for a verdict or for a folder at once.
class RunControl {
  public:
    void requestStop();
    bool stopRequested() const { return stopRequested_.load(); }

    // From the run's thread: a stop reaches `pool` or `listing` from now on; a stop asked for
    // just before reaches it too.
    void reach(JudgingPool& pool);
    void reach(FolderTreeListing& listing);
    // From the run's thread, before it lets go of them: a stop reaches neither any more.
    void reachNothing();

    // From the run's thread, as it begins to tell its end: a new run may start from then on.
    void markEnding() { ending_ = true; }
    bool isEnding() const { return ending_.load(); }

  private:
    std::atomic<bool> stopRequested_ = false;
    std::atomic<bool> ending_ = false;
    std::mutex mutex_;
    JudgingPool* pool_ = nullptr;
    FolderTreeListing* listing_ = nullptr;
};

}  // namespace plovik
