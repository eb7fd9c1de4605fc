#pragma once

#include <QTemporaryDir>

#include "ui/plovik_windows.h"
#include "ui/window_search.h"

namespace plovik::bench {

// The program's windows as a person starts them, over a settings file of their own in a
// temporary folder, so that a benchmark leaves no settings behind. The main window keeps its
// controls to itself: a benchmark finds them by their object names.
class BenchWindows {
  public:
    BenchWindows()
        : windows_(settingsFolder_.filePath(QStringLiteral("Plovik.ini")).toStdString()) {}

    TForm1& form1() { return windows_.Form1; }
    // The figures about reading are of runs that read every file, not of the header library.
    void readEveryFile() { windows_.Form1.search().useLibrary(nullptr); }
    template <typename Control>
    Control* control(const char* name) {
        return windows_.Form1.findChild<Control*>(QString::fromLatin1(name));
    }

  private:
    QTemporaryDir settingsFolder_;
    PlovikWindows windows_;
};

}  // namespace plovik::bench
