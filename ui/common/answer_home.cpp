#include "ui/common/answer_home.h"

#include <QObject>
#include <utility>

namespace plovik {

// Posted while the home is open, so before the receiver starts to go; what was posted goes with
// the receiver, which drops its pending calls as it is destroyed.
AnswerHome::AnswerHome(QObject& receiver)
    : answers_([&receiver](std::function<void()> call) {
          QMetaObject::invokeMethod(&receiver, std::move(call), Qt::QueuedConnection);
      }) {}

}  // namespace plovik
