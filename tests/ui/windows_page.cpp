/*
 * Finds the current windows' controls by object name through control(), where a missing control
 * ends the program, and drives a search from typing the key to waiting for the run's end.
 */
#include "windows_page.h"

#include "run_end_wait.h"
#include "ui/window_search/window_search.h"

namespace plovik::test {

QListWidget& WindowsPage::list(const QString& name) const {
    return *control<QListWidget>(form1(), qPrintable(name));
}

QAction& WindowsPage::menuEntry(const char* name) const {
    return *control<QAction>(form1(), name);
}

QString WindowsPage::progressText() const {
    return control<QLabel>(form4(), "Label1")->text();
}

bool WindowsPage::runGoesOn() const {
    return form1().search().isRunning();
}

bool WindowsPage::search(const QString& key) const {
    edit1().setText(key);
    // The wait is made before the click, so it is already in place even if the run ends at once.
    const RunEndWait end(*this);
    button1().click();
    return end.comes();
}

}  // namespace plovik::test
