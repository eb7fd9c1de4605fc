#pragma once

#include <utility>

#include "platform/worker_answers.h"

class QObject;

namespace plovik {

// Where work done on worker threads hands its answers to an object of the window's thread: each
// answer is a queued call on that object, and once the object has gone an answer comes to
// nothing, however late (see WorkerAnswers).
class AnswerHome {
  public:
    // The home of `receiver`, which must outlive it: a member of the receiver.
    explicit AnswerHome(QObject& receiver);

    // Runs `work` on a worker thread of its own, let go of at once, and then on the receiver's
    // thread the call that the work returned. When the work fails (no memory) or no thread can be
    // had, `failed` is called there instead, with the system's error number.
    void runThenAnswer(WorkerAnswers::Work work, const WorkerAnswers::Failed& failed) const {
        answers_.runThenAnswer(std::move(work), failed);
    }
    // As runThenAnswer, but only the newest of these requests is answered.
    void runThenAnswerNewest(WorkerAnswers::Work work, const WorkerAnswers::Failed& failed) {
        answers_.runThenAnswerNewest(std::move(work), failed);
    }

  private:
    WorkerAnswers answers_;
};

}  // namespace plovik
