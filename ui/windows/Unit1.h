#pragma once

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>

#include "settings/recent_keys.h"
#include "ui/browsing/browsed_folder.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/browsing/drive_combo_box.h"
#include "ui/desktop/player_launches.h"
#include "ui/lists/file_list_box.h"
#include "ui/window_search/result_history.h"

namespace plovik {

struct RunEnd;
class FolderReader;
class HeaderLibrary;
class TForm4;
class TForm5;
class TForm6;
class RecentKeysPopup;
class ResultTable;
class TypingSearch;
class WindowSearch;

// The windows that the main window's search, launch and menu use.
struct SecondaryWindows {
    TForm4& form4;
    TForm5& form5;
    TForm6& form6;
};

// The main window: folder browser, search box, result list and the settings menu. Closing it
// saves the settings and ends the program.
class TForm1 : public QMainWindow {
  public:
    // Its part of the settings file is `settingsPath`, the file the program chose at start-up.
    TForm1(std::string settingsPath, const SecondaryWindows& windows);
    ~TForm1() override;

    // The creation handler: loads the window's bounds, folder and player from the settings file,
    // and shows `startFolder` in place of the stored folder when it is given. The owner of the
    // windows runs it once they all exist, first of the windows' handlers.
    void FormCreate(const std::string& startFolder = {});

    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    // True when the key was the box's recent-keys list's to take.
    bool Edit1KeyPress(const QKeyEvent& event);
    void Button1Click();
    void Button2Click();
    void ListBox1DblClick();
    void FileListBox1DblClick();
    void N2Click();
    void Tavo1Click();
    void seachOpClick();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();

    // The player program's full path, empty until one is chosen.
    std::string PlayerPath;

    // The player-path dialog, made when first needed: a file dialog watches its folder from the
    // moment it exists, and so would take the window's time during searches.
    QFileDialog& OpenDialog1();

    // The window's search runs, for the benchmarks that time them without the header library.
    WindowSearch& search() { return *search_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls; each carries its name as its object name, by which the tests find it.
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label2;
    QCheckBox* CheckBox1;
    QListWidget* ListBox1;
    DriveComboBox* DriveComboBox1;
    DirectoryListBox* DirectoryListBox1;
    FileListBox* FileListBox1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* Tavo1;
    QAction* seachOp;
    // Checked, a fresh search takes the files of the folders below the folder too.
    QAction* N3;
    // Empties the recent keys.
    QAction* N4;
    // Checked, each edit of the search box starts a run.
    QAction* N5;
    // Checked, runs judge unchanged files by the header values kept from earlier runs.
    QAction* N6;
    // Empties the header library.
    QAction* N7;
    // Checked, the results show as a table of their header fields.
    QAction* N8;

    void createControls(QWidget& client);
    void createMenu();
    void createShortcuts();
    void createResultTable();
    void edit1Edited();
    void recentKeyChosen();
    void arrangeTabOrder();
    void FormClose();
    void openFolder(const std::string& folder);
    void folderRead(const std::string& asked, Result<BrowsedFolder> read);
    void showFolder(BrowsedFolder folder);
    std::string folderToKeep() const;
    bool listKeyPress(const QObject* watched, const QKeyEvent& event);
    void launch(const std::string& target);
    void searchEnded(const RunEnd& end);
    void typingSettled(ResultHistory::KeptList before, const std::string& key);
    bool canStepBack() const;
    void stepBack();

    std::string settingsPath_;
    FolderReader* folderReader_;
    std::string askedFolder_;  // last
    QFileDialog* openDialog_ = nullptr;
    SecondaryWindows windows_;
    // In the user's cache folder; none when the user has none.
    std::shared_ptr<const HeaderLibrary> headerLibrary_;
    std::unique_ptr<WindowSearch> search_;
    std::unique_ptr<TypingSearch> typing_;
    RecentKeys recentKeys_;
    std::unique_ptr<RecentKeysPopup> recentKeysPopup_;
    // Owned by the result list.
    ResultTable* resultTable_ = nullptr;
    // The result lists that the last runs replaced.
    ResultHistory resultHistory_;
    // Last, so that its answers are shut out first when the window goes.
    PlayerLaunches launches_{*this};
};

}  // namespace plovik
