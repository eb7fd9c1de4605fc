#pragma once

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "ui/start/plovik_windows.h"
#include "ui/window_search/window_search.h"

namespace plovik::bench {

// The program's windows as a person starts them, over a settings file of their own in a
// temporary folder, so that a benchmark leaves no settings behind. The main window keeps its
// controls to itself: a benchmark finds them by their object names.
class BenchWindows {
  public:
    // `settings`: the settings file's text, none by default.
    explicit BenchWindows(const std::string& settings = {})
        : windows_(writtenSettings(settingsFolder_, settings)) {}

    TForm1& form1() { return windows_.Form1; }
    // The figures about reading are of runs that read every file, not of the header library.
    void readEveryFile() { windows_.Form1.search().useLibrary(nullptr); }
    template <typename Control>
    Control* control(const char* name) {
        return windows_.Form1.findChild<Control*>(QString::fromLatin1(name));
    }

  private:
    static std::string writtenSettings(const QTemporaryDir& folder, const std::string& text) {
        const std::string path = folder.filePath(QStringLiteral("Plovik.ini")).toStdString();
        if (!text.empty()) {
            std::ofstream(path, std::ios::binary) << text;
        }
        return path;
    }

    QTemporaryDir settingsFolder_;
    PlovikWindows windows_;
};

}  // namespace plovik::bench
