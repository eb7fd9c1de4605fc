#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "ui/window_search/result_history.h"

class QLineEdit;
class QListWidget;

namespace plovik {

class WindowSearch;

// Search as you type. Each edit of the search box stops a run going on, and starts a run once the
// box has been still for a short pause; only the latest key waits for the stopped run's end. A
// burst of typing ends when the box has been still for longer, or on Enter: only then is the
// burst worth remembering, as the list it replaced and the key it ended with.
class TypingSearch : public QObject {
  public:
    // The list as it was before the burst's first keystroke, and the key of its last run.
    using BurstEnd = std::function<void(ResultHistory::KeptList before, const std::string& key)>;

    // Longer than the gap between the keystrokes of a word typed at an even pace, short enough
    // that the list seems to follow the box.
    static constexpr std::chrono::milliseconds kPause{200};

    TypingSearch(WindowSearch& search, const QLineEdit& box, QListWidget& results, BurstEnd ended);

    bool isOn() const { return on_; }
    // Off, a burst in progress ends as it stands: the run its pause waits for does not start.
    void setOn(bool on);

    // An edit by the user, not a change the program makes.
    void edited();
    // Starts the run the pause waits for at once, and ends the burst.
    void finishBurst();
    bool inBurst() const { return before_.has_value(); }
    // The window has shown a run's end: the run a stop made wait can start.
    void runEnded();

  private:
    void runLatest();
    void endBurst();

    WindowSearch& search_;
    const QLineEdit& box_;
    QListWidget& results_;
    BurstEnd ended_;
    QTimer pause_;  // from the last edit to the run
    QTimer still_;  // from the last edit to the burst's end
    std::optional<ResultHistory::KeptList> before_;
    std::optional<std::string> lastKey_;  // of the burst's last run; none while no run went
    bool waiting_ = false;                // for the end of a run being stopped
    bool on_ = false;
};

}  // namespace plovik
