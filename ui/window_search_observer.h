#pragma once

#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/search_observer.h"
#include "ui/frame_clock.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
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
// keeps the progress window and the busy cursor up to date. The candidates' turns are taken on a
// thread of their own: the window's thread answers input all along and shows the run at the
// display's pace, and the turns read the key and fields from a snapshot that the controls' change
// signals keep up to date.
class WindowSearchObserver : public SearchObserver {
  public:
    WindowSearchObserver(const SearchRun& run, const MainSearchControls& controls, TForm4& progress,
                         const TForm6& searchOptions);
    ~WindowSearchObserver() override;

    WindowSearchObserver(const WindowSearchObserver&) = delete;
    WindowSearchObserver& operator=(const WindowSearchObserver&) = delete;

    SearchCandidates takeCandidates() override;
    std::optional<std::string> searchKey() override;
    FieldSet enabledFields() override;
    SearchTerms searchTerms() override;
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override;
    void processEvents() override;
    void runStarted() override;
    void runEnded() override;
    void progress(std::size_t index, std::size_t count) override;
    JudgingOptions judging() const override;
    bool takesTurnsApart() const override { return true; }
    void waitForTurns(const std::atomic<bool>& over) override;
    void wakeUp() override;

  private:
    // A result on its way from the turns' thread to the list.
    struct Found {
        std::string name;
        SearchTerms terms;
    };

    std::vector<std::string> listTree(const std::string& folder);
    void takeKey();
    void takeFields();
    void showWhatIsDue();
    void showTurn();
    void showPendingResults();

    const SearchRun& run_;
    MainSearchControls controls_;
    QAbstractEventDispatcher* const events_;  // of the window's thread, woken from the turns'
    TForm4& progress_;
    const TForm6& searchOptions_;
    std::vector<QMetaObject::Connection> changes_;  // of the key and the fields

    // The terms as the controls hold them, written by the window's thread as they change.
    std::mutex termsMutex_;
    SearchTerms terms_;

    // The turn being taken ("i/N"), written by the turns' thread; `kNoTurn` before the first.
    static constexpr std::size_t kNoTurn = static_cast<std::size_t>(-1);
    std::atomic<std::size_t> turn_ = kNoTurn;
    std::atomic<std::size_t> turnCount_ = 0;
    std::size_t turnShown_ = kNoTurn;

    // Results found since the list last showed them; the first shows at once.
    std::mutex foundMutex_;
    std::vector<Found> pendingResults_;
    FrameClock resultsShown_;
};

}  // namespace plovik
