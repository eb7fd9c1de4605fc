// Times the main window as a person uses it, on the real windows: choosing a folder until the
// window has shown its files, and a search from Enter in the search box until the progress window
// hides. Prints both in seconds, the search's user and system CPU seconds, the number of results
// and the most memory the program held resident, in KiB. With CLOSE_AFTER, the window is asked to
// close that many seconds into the search, and two more figures follow: how late the window heard
// the request, and how long the search then went on. With -r, the search takes the folder's whole
// tree; with --no-cache, it reads every file instead of using the header library. The program
// ends once the search's threads have, so that the library is filled before the next command.
// Usage: window_search [--no-cache] [-r] FOLDER KEY [CLOSE_AFTER] (on any Qt platform).

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_windows.h"
#include "bench/leading_flag.h"
#include "bench/search_threads.h"
#include "ui/browsing/directory_list_box.h"

namespace {

double cpuSeconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

rusage usageNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

}  // namespace

int main(int argc, char** argv) {
    const bool readEveryFile = plovik::bench::takeLeadingFlag(argc, argv, "--no-cache");
    const bool subfolders = plovik::bench::takeLeadingFlag(argc, argv, "-r");
    if (argc != 3 && argc != 4) {
        std::fputs("usage: window_search [--no-cache] [-r] FOLDER KEY [CLOSE_AFTER]\n", stderr);
        return 64;
    }
    const std::string folder = argv[1];
    const QString keyText = QString::fromUtf8(argv[2]);
    const double closeAfter = argc == 4 ? std::atof(argv[3]) : 0;
    QApplication application(argc, argv);
    plovik::bench::BenchWindows windows;
    if (readEveryFile) {
        windows.readEveryFile();
    }
    plovik::TForm1& form1 = windows.form1();
    auto* folders = windows.control<plovik::DirectoryListBox>("DirectoryListBox1");
    auto* key = windows.control<QLineEdit>("Edit1");
    const auto* results = windows.control<QListWidget>("ListBox1");
    form1.show();
    QApplication::processEvents();

    // A double-click on a folder line asks for the folder in the same way.
    QElapsedTimer clock;
    clock.start();
    Q_EMIT folders->folderRequested(folder);
    // The folder is read on a worker: the search is of its files once it has answered.
    while (folders->isWaiting()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    const double chooseSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    form1.findChild<QAction*>(QStringLiteral("N3"))->setChecked(subfolders);
    key->setText(keyText);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    double closeHeard = 0;
    if (closeAfter > 0) {
        QTimer::singleShot(static_cast<int>(closeAfter * 1000), &form1, [&] {
            closeHeard = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            form1.close();
        });
    }
    const rusage before = usageNow();
    clock.restart();
    QApplication::sendEvent(key, &enter);
    // The run goes on its own thread; the window lets go of the wait cursor once it has shown
    // the last result.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double runSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const rusage after = usageNow();
    std::printf("%.6f %.6f %.6f %.6f %d %ld", chooseSeconds, runSeconds,
                cpuSeconds(after.ru_utime) - cpuSeconds(before.ru_utime),
                cpuSeconds(after.ru_stime) - cpuSeconds(before.ru_stime), results->count(),
                after.ru_maxrss);
    if (closeAfter > 0) {
        std::printf(" %.6f %.6f",
                    closeHeard > 0 ? closeHeard - closeAfter : runSeconds - closeAfter,
                    runSeconds - (closeHeard > 0 ? closeHeard : runSeconds));
    }
    std::printf("\n");
    std::fflush(stdout);
    // The run's thread keeps what the run read after the window has shown the end.
    plovik::bench::waitForSearchThreads();
    return 0;
}
