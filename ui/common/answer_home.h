#pragma once

#include <functional>
#include <memory>

class QObject;

namespace plovik {

// Where work done on worker threads hands its answers to an object of the window's thread: each
// answer is a queued call on that object, and once the object has gone an answer comes to
// nothing, however late. The work holds the home by a shared pointer, never the object, so a
// thread that a file system holds up is simply let go of.
class AnswerHome {
  public:
    // The home of `receiver`, which must outlive it: a member of the receiver.
    explicit AnswerHome(QObject& receiver);
    ~AnswerHome();

    AnswerHome(const AnswerHome&) = delete;
    AnswerHome& operator=(const AnswerHome&) = delete;

    // Runs `work` on a worker thread of its own, let go of at once, and then on the receiver's
    // thread the call that the work returned. When the work fails (no memory) or no thread can be
    // had, `failed` is called there instead, with the system's error number.
    void runThenAnswer(std::function<std::function<void()>()> work,
                       const std::function<void(int errorNumber)>& failed) const;

  private:
    class Door;

    std::shared_ptr<Door> door_;
};

}  // namespace plovik
