#include "platform/worker_answers.h"

#include <mutex>
#include <utility>

#include "platform/io_error.h"
#include "platform/worker_thread.h"

namespace plovik {
namespace {

// The number of an answer that every request gets.
constexpr std::uint64_t kEveryRequest = 0;

}  // namespace

// Shared by the owner and its workers, so that a worker let go of still has it. An answer is
// sent home with the lock held, so none is sent once the owner has closed the home; it is
// checked again when it comes, since a newer request may have come between.
class WorkerAnswers::Home {
  public:
    explicit Home(SendHome sendHome) : sendHome_(std::move(sendHome)) {}

    // The call sent holds the home: it may come after the owner has gone.
    static void send(const std::shared_ptr<Home>& home, std::uint64_t number,
                     std::function<void()> answer) {
        const std::lock_guard lock(home->mutex_);
        if (!home->answers(number)) {
            return;
        }
        home->sendHome_([home, number, answer = std::move(answer)] {
            if (home->stillAnswers(number)) {
                answer();
            }
        });
    }

    std::uint64_t next() {
        const std::lock_guard lock(mutex_);
        return ++newest_;
    }

    void close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }

  private:
    bool answers(std::uint64_t number) const {
        return open_ && (number == kEveryRequest || number == newest_);
    }

    bool stillAnswers(std::uint64_t number) {
        const std::lock_guard lock(mutex_);
        return answers(number);
    }

    std::mutex mutex_;
    SendHome sendHome_;
    std::uint64_t newest_ = kEveryRequest;
    bool open_ = true;
};

WorkerAnswers::WorkerAnswers(SendHome sendHome)
    : home_(std::make_shared<Home>(std::move(sendHome))) {}

WorkerAnswers::~WorkerAnswers() {
    home_->close();
}

void WorkerAnswers::runThenAnswer(Work work, const Failed& failed) const {
    start(kEveryRequest, std::move(work), failed);
}

void WorkerAnswers::runThenAnswerNewest(Work work, const Failed& failed) {
    start(home_->next(), std::move(work), failed);
}

void WorkerAnswers::dropNewest() {
    home_->next();
}

// The worker is let go of at once: it ends by itself, and one that a file system holds up is
// never waited for.
void WorkerAnswers::start(std::uint64_t number, Work work, const Failed& failed) const {
    const WorkerThread worker(
        [home = home_, number, work = std::move(work)] { Home::send(home, number, work()); },
        [home = home_, number, failed](const std::exception_ptr& failure) {
            Home::send(home, number, [failed, error = errorNumberOf(failure)] { failed(error); });
        });
    if (!worker.started()) {
        Home::send(home_, number, [failed, error = worker.startError().value()] { failed(error); });
    }
}

}  // namespace plovik
