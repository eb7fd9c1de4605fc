/*
 * Gathers the run's news under one mutex until the window thread swaps it out with `take`.
 * Progress keeps only its latest value, while results pile up in order.
 */
#include "search/report/report_queue.h"

#include <utility>

namespace plovik {

void ReportQueue::listing(std::size_t filesFound) {
    const std::lock_guard lock(mutex_);
    news_.progress = Progress{.listing = true, .index = 0, .count = filesFound};
}

void ReportQueue::turn(std::size_t index, std::size_t count) {
    const std::lock_guard lock(mutex_);
    news_.progress = Progress{.listing = false, .index = index, .count = count};
}

void ReportQueue::found(const std::string& name, const SearchTerms& terms,
                        const std::optional<MatchedValue>& match) {
    foundWithValues(name, terms, match, {});
}

// The match is dropped: queued results keep only the name, the terms and the values.
void ReportQueue::foundWithValues(const std::string& name, const SearchTerms& terms,
                                  const std::optional<MatchedValue>& /*match*/,
                                  const FirstValues& values) {
    const std::lock_guard lock(mutex_);
    news_.results.push_back({name, terms, values});
    // Only the first result after a take wakes the window; later ones wait for that take.
    if (news_.results.size() == 1) {
        wakeLocked();
    }
}

void ReportQueue::ended(const RunEnd& end) {
    const std::lock_guard lock(mutex_);
    news_.end = end;
    wakeLocked();
}

ReportQueue::News ReportQueue::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(news_, News{});
}

void ReportQueue::stopWaking() {
    const std::lock_guard lock(mutex_);
    wake_ = nullptr;
}

// Under the lock, so that no wake comes after `stopWaking`.
void ReportQueue::wakeLocked() {
    // `wake_` runs with `mutex_` held, so it must not call back into this queue, or the
    // non-recursive mutex would deadlock.
    if (wake_) {
        wake_();
    }
}

}  // namespace plovik
