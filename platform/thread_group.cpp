/*
 * Starts worker threads that each run the shared work with their own ordinal, joins them all, or
 * only once each has ended before one deadline, and keeps the first exception any of them reports.
 * Failures arrive on the failing threads through fail, which stores under the mutex only while
 * nothing is kept yet, then calls onFailure_ outside the lock.
 */
#include "platform/thread_group.h"

namespace plovik {

std::size_t ThreadGroup::start(std::size_t count, const std::function<void(std::size_t)>& work) {
    threads_.reserve(threads_.size() + count);
    for (std::size_t ordinal = 0; ordinal < count; ++ordinal) {
        WorkerThread thread([work, ordinal] { work(ordinal); },
                            [this](std::exception_ptr failure) { fail(std::move(failure)); });
        if (!thread.started()) {
            // A thread that could not be made ends the loop; those made before it keep running,
            // and the count returned, say 3 of 5, tells the caller.
            return ordinal;
        }
        threads_.push_back(std::move(thread));
    }
    return count;
}

void ThreadGroup::join() {
    for (WorkerThread& thread : threads_) {
        thread.join();
    }
}

bool ThreadGroup::joinWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (const WorkerThread& thread : threads_) {
        // One deadline serves all threads: when waiting on the first of them takes 80 ms of a 100
        // ms limit, the rest get 20 ms, and 0 once it has passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!thread.endsWithin(std::max(left, std::chrono::milliseconds(0)))) {
            return false;
        }
    }
    join();
    return true;
}

std::exception_ptr ThreadGroup::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void ThreadGroup::fail(std::exception_ptr failure) {
    {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(failure);
        }
    }
    if (onFailure_) {
        onFailure_();
    }
}

}  // namespace plovik
