#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>

namespace plovik {

// The one way the program starts a thread: one thread running one piece of work. Whatever the
// work throws (no memory included) is caught where the thread starts and handed to `failed` on
// that thread; a thread that cannot be made says why in startError(). So every failure goes home,
// and none ends the program.
//
// The owner lets go of it by one rule: it waits for the end of a thread it knows will end (join),
// and else lets go of it, leaving a thread that the system holds up inside a call (a share that
// stopped answering) to end by itself; so the work must hold what it uses (shared pointers,
// copies), never its owner. The work and what it holds are let go before the end is told.
class WorkerThread {
  public:
    using FailureHandler = std::function<void(std::exception_ptr failure)>;

    WorkerThread() = default;
    WorkerThread(std::function<void()> work, const FailureHandler& failed);

    // False when no thread could be made, and for a default one.
    bool started() const { return ending_ != nullptr; }
    // Why no thread could be made (no memory, or the system's limit of threads).
    std::error_code startError() const { return startError_; }
    // Once the work and its failure handler have returned and let go of what they held.
    bool hasEnded() const;
    bool endsWithin(std::chrono::milliseconds limit) const;
    // Waits for the end: for a program without a window, and for threads known to end.
    void join() const;

  private:
    struct Ending;

    std::shared_ptr<Ending> ending_;
    std::error_code startError_;
};

}  // namespace plovik
