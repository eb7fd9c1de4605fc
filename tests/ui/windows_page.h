#pragma once

#include <QObject>
#include <QString>
#include <QTableView>

#include "run_end_wait.h"
#include "ui/start/plovik_windows.h"

namespace plovik::test {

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

// The program's windows as a test sees them, each control by its object name through control().
// Made over the windows of the moment: a restart wants a new one.
class WindowsPage {
  public:
    explicit WindowsPage(PlovikWindows& windows) : windows_(windows) {}

    TForm1& form1() const { return windows_.Form1; }
    TForm4& form4() const { return windows_.Form4; }

    // The main window's controls.
    QLineEdit& edit1() const { return *control<QLineEdit>(form1(), "Edit1"); }
    QPushButton& button1() const { return *control<QPushButton>(form1(), "Button1"); }
    QPushButton& button2() const { return *control<QPushButton>(form1(), "Button2"); }
    QCheckBox& checkBox1() const { return *control<QCheckBox>(form1(), "CheckBox1"); }
    QListWidget& listBox1() const { return *control<QListWidget>(form1(), "ListBox1"); }
    QTableView& resultTable() const { return *control<QTableView>(form1(), "ResultTable"); }
    DriveComboBox& driveComboBox1() const {
        return *control<DriveComboBox>(form1(), "DriveComboBox1");
    }
    DirectoryListBox& directoryListBox1() const {
        return *control<DirectoryListBox>(form1(), "DirectoryListBox1");
    }
    FileListBox& fileListBox1() const { return *control<FileListBox>(form1(), "FileListBox1"); }
    // ListBox1 or FileListBox1, for the cases that hold for both.
    QListWidget& list(const QString& name) const;
    // The entry of the settings menu named `name`.
    QAction& menuEntry(const char* name) const;

    // What the progress window's label shows.
    QString progressText() const;

    // From a search run's start until the window has shown its end.
    bool runGoesOn() const;
    // Puts `key` in the search box and clicks the start button; true once the window has shown
    // the run's end.
    [[nodiscard]] bool search(const QString& key) const;

  private:
    PlovikWindows& windows_;
};

}  // namespace plovik::test
