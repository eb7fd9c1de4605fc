#pragma once

#include <QSignalSpy>
#include <chrono>

namespace plovik {
class WindowSearch;
}

namespace plovik::test {

class WindowsPage;

// The ends of the main window's search runs, as its search tells them, from the making of this
// on: made before the run it waits for ends (a run that goes on already will do).
class RunEndWait {
  public:
    explicit RunEndWait(const WindowsPage& page);

    // Lets the events run until a run has ended since the making and no run goes on (a run that
    // an end starts, as a typed one that waited for it, is waited for too); false when that does
    // not come within `timeout`.
    [[nodiscard]] bool comes(std::chrono::milliseconds timeout = std::chrono::minutes(1)) const;

  private:
    const WindowSearch& search_;
    QSignalSpy ends_;
};

}  // namespace plovik::test
