#include "ui/reply_door.h"

#include <QMetaObject>

namespace plovik {

// The call is queued under the lock: the receiver cannot be destroyed in between, and Qt drops
// the calls queued for a receiver when it is destroyed.
void ReplyDoor::post(std::function<void()> reply) {
    const std::lock_guard lock(mutex_);
    if (receiver_ != nullptr) {
        QMetaObject::invokeMethod(receiver_, std::move(reply), Qt::QueuedConnection);
    }
}

void ReplyDoor::close() {
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

}  // namespace plovik
