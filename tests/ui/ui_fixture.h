#pragma once

#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/start/plovik_windows.h"

namespace plovik::test {

// What an error box showed, taken in place of running it.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality;
};

// A temporary folder for data files, a settings file and a stand-in player, with the program's
// windows started over them. Error boxes and what the desktop is asked to open are recorded
// instead of being shown; a file dialog answer set by a test is cleared with the fixture.
class UiFixture {
  public:
    UiFixture();
    ~UiFixture();

    // `relative` below the temporary folder, as the file system spells it.
    std::string path(const std::string& relative = "") const;
    void writeFile(const std::string& relative, const std::string& bytes) const;
    void makeFolder(const std::string& relative) const;
    void writeSettings(const std::string& text) const { writeFile("Plovik.ini", text); }
    std::string readSettings() const;
    std::string settingsPath() const { return path("Plovik.ini"); }

    // A stand-in player called `name` that writes its working folder and then its words, one a
    // line, to launch.txt; launchWords() waits for that file.
    std::string writeStandInPlayer(const std::string& name = "player") const;
    std::vector<std::string> launchWords() const;

    enum class FolderWait { UntilAnswered, No };
    // Creates the windows as the program does at start-up, with `startFolder` given on its
    // command line when it is not empty; by default, returns once the folder they start in has
    // answered (been shown, or found unreadable).
    PlovikWindows& start(FolderWait wait = FolderWait::UntilAnswered,
                         const std::string& startFolder = {});
    // Lets the events run until the folder asked for last has answered; false when it does not.
    bool folderAnswers() const;
    // Asks the folder list for `folder`, as a double-click on its line does, and waits for its
    // answer: true once it is shown.
    bool chooseFolder(const std::string& folder);
    PlovikWindows& windows() { return *windows_; }
    void stop() { windows_.reset(); }
    // Starts the windows over on a settings file that shows the folder `relative` and holds
    // `settings` besides, and shows the main window; false when it does not become active.
    bool restartIn(const std::string& relative, const std::string& settings);

    const std::vector<ShownBox>& boxes() const { return boxes_; }

    // The stand-in file manager: the URLs the desktop was asked to open, which it opens unless
    // told that the desktop has nothing to open them with.
    const std::vector<QUrl>& openedOnDesktop() const { return openedOnDesktop_; }
    void setDesktopOpens(bool opens) { desktopOpens_ = opens; }

  private:
    QTemporaryDir folder_;
    std::vector<ShownBox> boxes_;
    std::vector<QUrl> openedOnDesktop_;
    bool desktopOpens_ = true;
    std::unique_ptr<PlovikWindows> windows_;
};

// The control named `name` of `window`, found by its object name wherever the window keeps it,
// so that a test depends on what the window shows, not on how its class holds it. A missing one
// ends the test program, naming it.
template <typename Control>
Control* control(const QObject& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("%s has no %s named %s", qPrintable(window.objectName()),
               Control::staticMetaObject.className(), name);
    }
    return found;
}

// The lines of `list` as shown.
QStringList texts(const QAbstractItemView& list);

// Puts the pointer on `row` and asks for its tooltip there, as a pointer that rests does; the
// tooltip shows once its file is read.
void restOn(QAbstractItemView& list, int row);
// The tooltip that shows once the pointer rests on `row`, after the one shown before has gone;
// empty when none shows in time.
QString toolTipOf(QAbstractItemView& list, int row);

// The context menu that a right-click opens on `row` of `list`, or below its lines for -1.
QMenu& rightClick(QAbstractItemView& list, int row);
// A click on the menu's entry named `entry`.
void choose(QMenu& menu, const char* entry);
// Whether the entry named `entry` is enabled.
bool isEnabled(const QMenu& menu, const char* entry);

// Lets the events run until the search run in progress, if any, has ended as the windows show
// it: the wait cursor is gone. False when it does not end in time.
bool runEnds();

// Whether the windows' own events run, as the desktop's "not responding" ping needs.
bool eventsRun();

// Calls `step` each time the windows process events (during a search run, at least once a
// frame) until it returns true.
void duringEvents(std::function<bool()> step);

// A data file that holds a search run at its turn: it has no header and reads as zeros for
// longer than any test waits, until `release` empties it and its reading ends at the next block.
// The windows answer input all the while, so a test acts at a file's turn of its choosing.
void holdRunAt(const std::string& path);
void release(const std::string& path);

}  // namespace plovik::test
