#include "search/run/run_control.h"

#include "platform/folder_tree_listing.h"
#include "search/judging/judging_pool.h"

namespace plovik {

// The flag is set before the lock is taken, and `reach` looks at it after: either the stop finds
// what is reached, or `reach` finds the flag.
void RunControl::requestStop() {
    stopRequested_ = true;
    const std::lock_guard lock(mutex_);
    if (pool_ != nullptr) {
        pool_->cancel();
    }
    if (listing_ != nullptr) {
        listing_->stop();
    }
}

void RunControl::reach(JudgingPool& pool) {
    {
        const std::lock_guard lock(mutex_);
        pool_ = &pool;
    }
    if (stopRequested()) {
        pool.cancel();
    }
}

void RunControl::reach(FolderTreeListing& listing) {
    {
        const std::lock_guard lock(mutex_);
        listing_ = &listing;
    }
    if (stopRequested()) {
        listing.stop();
    }
}

void RunControl::reachNothing() {
    const std::lock_guard lock(mutex_);
    pool_ = nullptr;
    listing_ = nullptr;
}

}  // namespace plovik
