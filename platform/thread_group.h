#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/worker_thread.h"

namespace plovik {

// Worker threads that each run a piece of work and are joined together. Whatever a thread throws
// is kept for whoever asked for the work.
class ThreadGroup {
  public:
    // `onFailure` is called on the failing thread once its failure is kept, to wake whoever waits
    // for the work.
    explicit ThreadGroup(std::function<void()> onFailure = {}) : onFailure_(std::move(onFailure)) {}
    ~ThreadGroup() { join(); }

    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;

    // Starts up to `count` threads, the n-th running `work(n)`; gives how many could be made.
    std::size_t start(std::size_t count, const std::function<void(std::size_t)>& work);
    std::size_t size() const { return threads_.size(); }
    void join();
    // Joins the threads if they all end within `limit`; a thread that the system holds up inside
    // a call (a folder on a share that stops answering) is not waited for any longer.
    bool joinWithin(std::chrono::milliseconds limit);

    // The first failure of a thread, or none.
    std::exception_ptr failure() const;

  private:
    void fail(std::exception_ptr failure);

    std::function<void()> onFailure_;
    mutable std::mutex mutex_;
    std::exception_ptr failure_;
    std::vector<WorkerThread> threads_;
};

}  // namespace plovik
