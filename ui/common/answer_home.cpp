#include "ui/common/answer_home.h"

#include <QObject>
#include <mutex>
#include <utility>

#include "platform/io_error.h"
#include "platform/worker_thread.h"

namespace plovik {

// Posts under the lock, so that nothing is posted once the receiver has shut the door; what was
// posted before goes with the receiver, which drops its pending calls as it is destroyed.
class AnswerHome::Door {
  public:
    explicit Door(QObject& receiver) : receiver_(&receiver) {}

    void post(std::function<void()> call) {
        const std::lock_guard lock(mutex_);
        if (receiver_ != nullptr) {
            QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
        }
    }

    void shut() {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

  private:
    std::mutex mutex_;
    QObject* receiver_;
};

AnswerHome::AnswerHome(QObject& receiver) : door_(std::make_shared<Door>(receiver)) {}

AnswerHome::~AnswerHome() {
    door_->shut();
}

void AnswerHome::runThenAnswer(std::function<std::function<void()>()> work,
                               const std::function<void(int errorNumber)>& failed) const {
    const WorkerThread worker(
        [door = door_, work = std::move(work)] { door->post(work()); },
        [door = door_, failed](const std::exception_ptr& failure) {
            door->post([failed, error = errorNumberOf(failure)] { failed(error); });
        });
    if (!worker.started()) {
        door_->post([failed, error = worker.startError().value()] { failed(error); });
    }
}

}  // namespace plovik
