// Times the main window showing a folder, on the real windows: from the folder's choice until the
// folder list and the file list are drawn. Prints the seconds, the CPU seconds (user and system),
// then the lines of the folder list and of the file list, so that a caller can tell the lists
// were filled.
// Usage: window_folder FOLDER (on any Qt platform).

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/bench_windows.h"
#include "ui/directory_list_box.h"
#include "ui/file_list_box.h"

namespace {

double cpuSecondsNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_folder FOLDER\n", stderr);
        return 64;
    }
    QApplication application(argc, argv);
    plovik::bench::BenchWindows windows;
    auto* folders = windows.control<plovik::DirectoryListBox>("DirectoryListBox1");
    auto* files = windows.control<plovik::FileListBox>("FileListBox1");
    windows.form1().show();
    QApplication::processEvents();

    // A double-click on a folder line asks for the folder in the same way. The events that follow
    // lay the lists out and draw them; the lists are drawn once more at once, so that the figure
    // holds a drawing of each whether or not its events did draw it.
    const double cpuBefore = cpuSecondsNow();
    QElapsedTimer clock;
    clock.start();
    Q_EMIT folders->folderRequested(argv[1]);
    QApplication::processEvents();
    folders->viewport()->repaint();
    files->viewport()->repaint();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("%.6f %.6f %d %d\n", seconds, cpuSecondsNow() - cpuBefore, folders->count(),
                files->count());
    return 0;
}
