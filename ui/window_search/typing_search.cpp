#include "ui/window_search/typing_search.h"

#include <QLineEdit>
#include <QListWidget>
#include <chrono>

#include "text/shift_jis_codec.h"
#include "ui/window_search/window_search.h"

namespace plovik {
namespace {

// Long enough to read the list; a burst that stops this long was a search of its own.
constexpr std::chrono::milliseconds kStill{2000};

}  // namespace

TypingSearch::TypingSearch(WindowSearch& search, const QLineEdit& box, QListWidget& results,
                           BurstEnd ended)
    : search_(search), box_(box), results_(results), ended_(std::move(ended)) {
    // A coarse timer may fire up to a twentieth of its interval late, which the run would wait.
    pause_.setTimerType(Qt::PreciseTimer);
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    connect(&pause_, &QTimer::timeout, this, &TypingSearch::runLatest);
    still_.setSingleShot(true);
    still_.setInterval(kStill);
    connect(&still_, &QTimer::timeout, this, &TypingSearch::endBurst);
}

void TypingSearch::setOn(bool on) {
    if (!on) {
        pause_.stop();
        waiting_ = false;
        endBurst();
    }
    on_ = on;
}

// A run going on searches for a key no longer in the box: it stops at once, so that its threads
// are free by the time the pause is over.
void TypingSearch::edited() {
    if (!on_) {
        return;
    }
    if (!before_) {
        before_ = ResultHistory::capture(results_, search_.searchDir());
    }
    if (search_.isRunning()) {
        search_.requestStop();
    }
    pause_.start();
    still_.start();
}

void TypingSearch::finishBurst() {
    if (pause_.isActive()) {
        pause_.stop();
        runLatest();
    }
    endBurst();
}

void TypingSearch::runEnded() {
    if (std::exchange(waiting_, false)) {
        runLatest();
    }
}

// An empty box matches nothing, so it shows an empty list rather than the whole folder. A key
// that Shift-JIS cannot write matches nothing either, and its run shows so.
void TypingSearch::runLatest() {
    if (search_.isRunning()) {
        waiting_ = true;
        search_.requestStop();
        return;
    }
    lastKey_ = sjis::fromUtf8(box_.text().toStdString()).value_or("");
    if (box_.text().isEmpty()) {
        results_.clear();
    } else {
        search_.startTyped(before_ ? before_->names : std::vector<std::string>());
    }
}

// A burst that ran nothing changed nothing.
void TypingSearch::endBurst() {
    still_.stop();
    std::optional<ResultHistory::KeptList> before = std::exchange(before_, std::nullopt);
    std::optional<std::string> key = std::exchange(lastKey_, std::nullopt);
    if (before && key) {
        ended_(std::move(*before), *key);
    }
}

}  // namespace plovik
