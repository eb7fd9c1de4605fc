#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plovik {

// Where work done on worker threads hands its answers to an owner on a thread of its own (the
// window's): each answer is sent home as a call that runs on the owner's thread, and once the
// owner has gone an answer comes to nothing, however late. The work holds what it shares with
// the owner by a shared pointer, never the owner, so a worker that a file system holds up is
// simply let go of.
class WorkerAnswers {
  public:
    // Hands `call` to the owner's thread, to be run there later (a queued call). Never called
    // once this object is gone.
    using SendHome = std::function<void(std::function<void()> call)>;
    // Runs on a worker and returns the answer, to be called on the owner's thread.
    using Work = std::function<std::function<void()>()>;
    // Called on the owner's thread instead of the answer, with the system's error number.
    using Failed = std::function<void(int errorNumber)>;

    explicit WorkerAnswers(SendHome sendHome);
    ~WorkerAnswers();

    WorkerAnswers(const WorkerAnswers&) = delete;
    WorkerAnswers& operator=(const WorkerAnswers&) = delete;

    // Runs `work` on a worker thread of its own, let go of at once, and then on the owner's
    // thread the call that the work returned. When the work fails (no memory) or no thread can
    // be had, `failed` is called there instead.
    void runThenAnswer(Work work, const Failed& failed) const;
    // As runThenAnswer, but only the newest of these requests is answered: an earlier one's
    // answer is dropped, even one already on its way, so it never overwrites a newer one.
    void runThenAnswerNewest(Work work, const Failed& failed);
    // Drops the answer of the newest request, if it has not come yet.
    void dropNewest();

  private:
    class Home;

    void start(std::uint64_t number, Work work, const Failed& failed) const;

    std::shared_ptr<Home> home_;
};

}  // namespace plovik
