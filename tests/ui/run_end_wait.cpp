/*
 * Waits for the main window's search to end, counting runEnded signals from construction and
 * polling isRunning so that a run started by an end is waited for too.
 */
#include "run_end_wait.h"

#include <QTest>

#include "ui/window_search/window_search.h"
#include "windows_page.h"

namespace plovik::test {

RunEndWait::RunEndWait(const WindowsPage& page)
    : search_(page.form1().search()), ends_(&page.form1().search(), &WindowSearch::runEnded) {}

bool RunEndWait::comes(std::chrono::milliseconds timeout) const {
    return QTest::qWaitFor([this] { return !ends_.isEmpty() && !search_.isRunning(); },
                           static_cast<int>(timeout.count()));
}

}  // namespace plovik::test
