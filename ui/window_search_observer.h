#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "search/search_observer.h"
#include "ui/frame_clock.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QAbstractEventDispatcher;
class QAction;

namespace plovik {

class DirectoryListBox;
class FileListBox;
class SearchRun;
class TForm4;
class TForm6;

// The main window's controls that a search reads and fills.
struct MainSearchControls {
    const DirectoryListBox& folders;
    const FileListBox& files;
    const QCheckBox& narrow;
    const QAction& subfolders;
    const QLineEdit& key;
    QListWidget& results;
};

// One search run of `run` as the windows see it: it takes the folder, the file list (or the files
// of the folder's whole tree) or the previous results, narrow mode and the key from the main
// window's controls and the fields from the search options window, fills the result list, and
// keeps the progress window and the busy cursor up to date.
class WindowSearchObserver : public SearchObserver {
  public:
    WindowSearchObserver(const SearchRun& run, const MainSearchControls& controls, TForm4& progress,
                         const TForm6& searchOptions);

    SearchCandidates takeCandidates() override;
    std::optional<std::string> searchKey() override;
    FieldSet enabledFields() override;
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override;
    void processEvents() override;
    void runStarted() override;
    void runEnded() override;
    void progress(std::size_t index, std::size_t count) override;
    // The window's thread never judges a file: it answers input while the files are judged.
    JudgingOptions judging() const override;
    void waitForVerdict(VerdictWait& wait) override;
    void wakeUp() override;

  private:
    std::vector<std::string> listTree(const std::string& folder);
    void showWhatIsDue();
    void showPendingResults();

    const SearchRun& run_;
    MainSearchControls controls_;
    QAbstractEventDispatcher* const events_;  // of the window's thread, woken from the others
    TForm4& progress_;
    const TForm6& searchOptions_;
    // The key is read at every comparison; it is converted again only when the box changed.
    QString keyText_;
    std::optional<std::string> key_ = std::string();
    // Results found since the list last showed them; the first shows at once.
    std::vector<QListWidgetItem*> pendingResults_;
    FrameClock resultsShown_;
};

}  // namespace plovik
