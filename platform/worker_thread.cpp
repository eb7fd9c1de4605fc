#include "platform/worker_thread.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace plovik {

// Shared by the thread and its owner, so that a thread let go of still has it.
struct WorkerThread::Ending {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool ended = false;

    void mark() {
        {
            const std::lock_guard lock(mutex);
            ended = true;
        }
        changed.notify_all();
    }
};

namespace {

void handOver(const WorkerThread::FailureHandler& failed, std::exception_ptr failure) noexcept {
    if (!failed) {
        return;
    }
    try {
        failed(std::move(failure));
    } catch (...) {  // NOLINT(bugprone-empty-catch): a handler that fails has no one above it
    }
}

}  // namespace

// The thread is detached at once: its end is told by `Ending`, so that an owner never joins a
// thread (nor one its process no longer has, after a fork) and can always let go of it.
WorkerThread::WorkerThread(std::function<void()> work, const FailureHandler& failed) {
    try {
        auto ending = std::make_shared<Ending>();
        std::thread([ending, work = std::move(work), failed = FailureHandler(failed)]() mutable {
            try {
                work();
            } catch (...) {
                handOver(failed, std::current_exception());
            }
            work = nullptr;
            failed = nullptr;
            ending->mark();
        }).detach();
        ending_ = std::move(ending);
    } catch (const std::system_error& error) {
        startError_ = error.code();
    } catch (const std::bad_alloc&) {
        startError_ = std::make_error_code(std::errc::not_enough_memory);
    }
}

bool WorkerThread::hasEnded() const {
    if (!ending_) {
        return true;
    }
    const std::lock_guard lock(ending_->mutex);
    return ending_->ended;
}

bool WorkerThread::endsWithin(std::chrono::milliseconds limit) const {
    if (!ending_) {
        return true;
    }
    std::unique_lock lock(ending_->mutex);
    return ending_->changed.wait_for(lock, limit, [this] { return ending_->ended; });
}

void WorkerThread::join() const {
    if (ending_) {
        std::unique_lock lock(ending_->mutex);
        ending_->changed.wait(lock, [this] { return ending_->ended; });
    }
}

}  // namespace plovik
