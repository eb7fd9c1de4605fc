/*
 * Implements the fixture and the helpers that drive the windows as a user would. The fixture owns
 * a temporary folder, the settings file in it and the windows; its constructor installs hooks that
 * record error boxes and desktop opens, and its destructor drops the windows, then the files, then
 * the hooks. chooseFolder and folderAnswers reach the windows through windows_, so start comes
 * first. The helpers send pointer, help and timer events and wait with QTest::qWaitFor, which runs
 * events while it polls.
 */
#include "ui_fixture.h"

#include <QCursor>
#include <QFile>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/folder_path.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/desktop/desktop_open.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/file_dialog.h"

namespace plovik::test {

UiFixture::UiFixture() {
    // Both hooks capture this; the destructor clears them so none outlives the fixture.
    setErrorBoxAnswer([this](QMessageBox& box) {
        boxes_.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                          box.windowModality()});
    });
    setDesktopOpenAnswer([this](const QUrl& url) {
        openedOnDesktop_.push_back(url);
        // desktopOpens_ is read at each call, so setDesktopOpens changes the answer for later
        // opens only.
        return desktopOpens_;
    });
}

// Removed by its bytes first: the temporary folder's own removal goes by QString, which cannot
// name a Shift-JIS file.
UiFixture::~UiFixture() {
    // The windows go first, so they are gone before the tree under them is removed.
    windows_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path(), ignored);
    setErrorBoxAnswer(nullptr);
    setFileDialogAnswer(nullptr);
    setDesktopOpenAnswer(nullptr);
}

std::string UiFixture::path(const std::string& relative) const {
    const std::string root = QFile::encodeName(folder_.path()).toStdString();
    return relative.empty() ? root : root + "/" + relative;
}

void UiFixture::writeFile(const std::string& relative, const std::string& bytes) const {
    // Binary, so "\r\n" is written as given; the temporary stream closes at the end of the
    // statement.
    std::ofstream(path(relative), std::ios::binary) << bytes;
}

void UiFixture::makeFolder(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
}

std::string UiFixture::readSettings() const {
    std::ifstream file(settingsPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string UiFixture::writeStandInPlayer(const std::string& name) const {
    // The script writes to launch.txt.tmp and renames it, so launchWords never reads a
    // half-written file.
    writeFile(name,
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")/launch.txt\"\n"
              "{ pwd -P; for word in \"$@\"; do printf '%s\\n' \"$word\"; done; } > \"$out.tmp\"\n"
              "mv \"$out.tmp\" \"$out\"\n");
    std::filesystem::permissions(path(name), std::filesystem::perms::owner_all);
    return path(name);
}

std::vector<std::string> UiFixture::launchWords() const {
    const QString launched = QFile::decodeName(QByteArray::fromStdString(path("launch.txt")));
    // Waits up to ten seconds for the player to run; an empty list when it does not.
    if (!QTest::qWaitFor([&] { return QFile::exists(launched); }, 10000)) {
        return {};
    }
    std::ifstream file(path("launch.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    std::filesystem::remove(path("launch.txt"));
    return lines;
}

PlovikWindows& UiFixture::start(FolderWait wait, const std::string& startFolder) {
    windows_ = std::make_unique<PlovikWindows>(settingsPath(), startFolder);
    if (wait == FolderWait::UntilAnswered) {
        static_cast<void>(folderAnswers());
    }
    return *windows_;
}

bool UiFixture::folderAnswers() const {
    const auto& folders = *control<DirectoryListBox>(windows_->Form1, "DirectoryListBox1");
    return QTest::qWaitFor([&folders] { return !folders.isWaiting(); }, 10000);
}

bool UiFixture::chooseFolder(const std::string& folder) {
    auto& folders = *control<DirectoryListBox>(windows_->Form1, "DirectoryListBox1");
    Q_EMIT folders.folderRequested(folder);
    // True only when the list shows the folder as normalFolder spells the request.
    return folderAnswers() && folders.folder() == normalFolder(folder);
}

bool UiFixture::restartIn(const std::string& relative, const std::string& settings) {
    // The old windows are destroyed before the settings are rewritten, so the new ones read the
    // new file.
    stop();
    writeSettings("[dir]\r\ndirectry=" + path(relative) + "\r\n" + settings);
    start().Form1.show();
    return QTest::qWaitForWindowActive(&windows_->Form1);
}

QStringList texts(const QAbstractItemView& list) {
    QStringList lines;
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        lines << model.index(row, 0).data().toString();
    }
    return lines;
}

void restOn(QAbstractItemView& list, int row) {
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    const QPoint global = list.viewport()->mapToGlobal(at);
    // The pointer moves too, and the help event goes straight to the viewport, where the view
    // answers it.
    QCursor::setPos(global);
    QHelpEvent help(QEvent::ToolTip, at, global);
    QCoreApplication::sendEvent(list.viewport(), &help);
}

QString toolTipOf(QAbstractItemView& list, int row) {
    // The old tooltip is hidden first so the wait below cannot see it; both waits' results are
    // dropped.
    QToolTip::hideText();
    static_cast<void>(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    restOn(list, row);
    static_cast<void>(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    return QToolTip::text();
}

QMenu& rightClick(QAbstractItemView& list, int row) {
    // For -1, a point 5 pixels inside the viewport's lower-left corner, below the lines when the
    // list is short.
    const QPoint at = row >= 0 ? list.visualRect(list.model()->index(row, 0)).center()
                               : QPoint(5, list.viewport()->height() - 5);
    // Through the window, as the platform delivers it: a right-click there makes a context menu
    // event, one sent to the widget does not.
    QTest::mouseClick(list.window()->windowHandle(), Qt::RightButton, {},
                      list.viewport()->mapTo(list.window(), at));
    auto* menu = list.findChild<QMenu*>(list.objectName() + QStringLiteral("Menu"));
    static_cast<void>(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    return *menu;
}

void choose(QMenu& menu, const char* entry) {
    QAction* action = menu.findChild<QAction*>(QLatin1StringView(entry));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

bool isEnabled(const QMenu& menu, const char* entry) {
    return menu.findChild<QAction*>(QLatin1StringView(entry))->isEnabled();
}

bool runEnds() {
    // The run's end is read from the override cursor, for up to sixty seconds.
    return QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 60000);
}

bool eventsRun() {
    bool ran = false;
    // A zero-time single shot fires only when the event loop runs, so ran shows that events are
    // processed.
    QTimer::singleShot(0, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, 1000);
}

void duringEvents(std::function<bool()> step) {
    // Parented to the application and firing on every pass of the event loop; it deletes itself
    // once step returns true.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
        if (step()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Sparse: it takes no room on the disk. 64 GiB are read in seconds at the very least.
void holdRunAt(const std::string& path) {
    std::ofstream(path, std::ios::binary).close();
    // std::uintmax_t{64} << 30 is 68,719,476,736 bytes.
    std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
}

void release(const std::string& path) {
    std::filesystem::resize_file(path, 0);
}

}  // namespace plovik::test
