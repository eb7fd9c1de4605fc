// Times the main window showing a folder, on the real windows: from the folder's choice until the
// folder list and the file list are drawn; with --start-up, from the start of the windows, whose
// settings name FOLDER, until the window is shown; with --listing, the
// reading of FOLDER alone, as the window reads it. Prints the seconds, the CPU seconds (user and
// system), then the lines of the folder list and of the file list, so that a caller can tell the
// lists were filled.
// Usage: window_folder [--start-up | --listing] FOLDER (on any Qt platform).

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <string>

#include "bench/bench_windows.h"
#include "ui/browsing/browsed_folder.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/lists/file_list_box.h"

namespace {

double cpuSecondsNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Lets the events run until the folder asked for last has answered, then draws the lists once
// more, so that the figure holds a drawing of each whether or not its events did draw it.
void showAnswer(plovik::bench::BenchWindows& windows) {
    auto* folders = windows.control<plovik::DirectoryListBox>("DirectoryListBox1");
    while (folders->isWaiting()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    folders->viewport()->repaint();
    windows.control<plovik::FileListBox>("FileListBox1")->viewport()->repaint();
}

void printFigures(const QElapsedTimer& clock, double cpuBefore, int folderLines, int fileLines) {
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("%.6f %.6f %d %d\n", seconds, cpuSecondsNow() - cpuBefore, folderLines, fileLines);
}

// A double-click on a folder line asks for the folder in the same way.
void timeTheChoice(plovik::bench::BenchWindows& windows, const char* folder) {
    auto* folders = windows.control<plovik::DirectoryListBox>("DirectoryListBox1");
    auto* files = windows.control<plovik::FileListBox>("FileListBox1");
    windows.form1().show();
    showAnswer(windows);
    const double cpuBefore = cpuSecondsNow();
    QElapsedTimer clock;
    clock.start();
    Q_EMIT folders->folderRequested(folder);
    showAnswer(windows);
    printFigures(clock, cpuBefore, folders->count(), files->count());
}

// Until the window is shown (exposed): the lists follow when the folder answers.
void timeTheStartUp(const char* folder) {
    const double cpuBefore = cpuSecondsNow();
    QElapsedTimer clock;
    clock.start();
    plovik::bench::BenchWindows windows(std::string("[dir]\r\ndirectry=") + folder + "\r\n");
    windows.form1().show();
    while (windows.form1().windowHandle() == nullptr ||
           !windows.form1().windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSecondsNow() - cpuBefore;
    showAnswer(windows);
    std::printf("%.6f %.6f %d %d\n", seconds, cpu,
                windows.control<plovik::DirectoryListBox>("DirectoryListBox1")->count(),
                windows.control<plovik::FileListBox>("FileListBox1")->count());
}

void timeTheListing(const char* folder) {
    const double cpuBefore = cpuSecondsNow();
    QElapsedTimer clock;
    clock.start();
    const auto read = plovik::browseFolder(folder);
    printFigures(clock, cpuBefore, read ? static_cast<int>(read->subfolders.size()) : 0,
                 read ? static_cast<int>(read->dataFiles.size()) : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if ((argc != 2 && argc != 3) || (argc == 3 && mode != "--start-up" && mode != "--listing")) {
        std::fputs("usage: window_folder [--start-up | --listing] FOLDER\n", stderr);
        return 64;
    }
    const char* folder = argv[argc - 1];
    if (mode == "--listing") {
        timeTheListing(folder);
        return 0;
    }
    QApplication application(argc, argv);
    if (mode == "--start-up") {
        timeTheStartUp(folder);
    } else {
        plovik::bench::BenchWindows windows;
        timeTheChoice(windows, folder);
    }
    return 0;
}
