// Times search as you type on the real windows, over FOLDER with KEY, warm. Prints three figures
// in seconds: the search started by the button (after one that is not timed), from the click
// until the last result is shown;
// the same search typed, from its last keystroke until the last result is shown, the pause
// before the run not counted; and what a keystroke during a typed run costs, from the keystroke
// until the window has shown the stopped run's end. With --no-cache, the runs read every file
// instead of using the header library. Usage: window_typing [--no-cache] FOLDER KEY (on any Qt
// platform).

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cstdio>

#include "bench/bench_windows.h"
#include "bench/leading_flag.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/window_search/typing_search.h"

namespace {

bool cursorIsWaiting() {
    return QGuiApplication::overrideCursor() != nullptr;
}

void waitUntil(bool (*done)()) {
    while (!done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

double secondsOf(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The key's last character as typed, so that the box hears an edit.
void typeLastCharacter(QLineEdit& box, const QString& key) {
    box.setText(key.left(key.size() - 1));
    const QString last = key.right(1);
    QKeyEvent press(QEvent::KeyPress, last.toUpper().front().unicode(), Qt::NoModifier, last);
    QApplication::sendEvent(&box, &press);
}

}  // namespace

int main(int argc, char** argv) {
    const bool readEveryFile = plovik::bench::takeLeadingFlag(argc, argv, "--no-cache");
    if (argc != 3) {
        std::fputs("usage: window_typing [--no-cache] FOLDER KEY\n", stderr);
        return 64;
    }
    QApplication application(argc, argv);
    plovik::bench::BenchWindows windows;
    if (readEveryFile) {
        windows.readEveryFile();
    }
    plovik::TForm1& form1 = windows.form1();
    auto* box = windows.control<QLineEdit>("Edit1");
    form1.show();
    Q_EMIT windows.control<plovik::DirectoryListBox>("DirectoryListBox1")->folderRequested(argv[1]);
    QApplication::processEvents();
    const QString key = QString::fromUtf8(argv[2]);

    // The first run makes what the later ones reuse: it is not timed.
    box->setText(key);
    QElapsedTimer clock;
    for (int run = 0; run < 2; ++run) {
        clock.start();
        windows.control<QPushButton>("Button1")->click();
        waitUntil([] { return !cursorIsWaiting(); });
    }
    const double buttonSeconds = secondsOf(clock);

    form1.findChild<QAction*>(QStringLiteral("N5"))->trigger();
    clock.restart();
    typeLastCharacter(*box, key);
    waitUntil(cursorIsWaiting);
    waitUntil([] { return !cursorIsWaiting(); });
    const double typedSeconds =
        secondsOf(clock) - std::chrono::duration<double>(plovik::TypingSearch::kPause).count();

    // A keystroke a fifth of the way into a typed run.
    typeLastCharacter(*box, key + QStringLiteral("x"));
    waitUntil(cursorIsWaiting);
    QElapsedTimer intoTheRun;
    intoTheRun.start();
    while (secondsOf(intoTheRun) < buttonSeconds / 5) {
        QApplication::processEvents();
    }
    clock.restart();
    typeLastCharacter(*box, key);
    waitUntil([] { return !cursorIsWaiting(); });
    const double stopSeconds = secondsOf(clock);
    std::printf("%.6f %.6f %.6f\n", buttonSeconds, typedSeconds, stopSeconds);
    return 0;
}
