#pragma once

#include <QObject>
#include <functional>
#include <mutex>

namespace plovik {

// How work on another thread answers an object of the window's thread: by a queued call, which
// is dropped once the object has closed the door. An answer that comes after the object is gone
// (a read that a share held up past the window's close) so does nothing.
class ReplyDoor {
  public:
    explicit ReplyDoor(QObject& receiver) : receiver_(&receiver) {}

    // From any thread: `reply` runs on the receiver's thread, unless the door closes first.
    void post(std::function<void()> reply);
    // From the receiver's thread, in its destructor at the latest.
    void close();

  private:
    std::mutex mutex_;
    QObject* receiver_;
};

}  // namespace plovik
