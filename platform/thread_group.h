#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plovik {

// Threads that each run a piece of work and are joined together. Whatever a thread throws (no
// memory included) is caught where the thread starts and kept for whoever asked for the work, so
// that no thread can end the program.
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
    std::condition_variable threadEnded_;
    std::size_t ended_ = 0;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

}  // namespace plovik
