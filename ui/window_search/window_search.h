#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/report/report_queue.h"
#include "search/request/search_request.h"
#include "search/request/terms_snapshot.h"
#include "search/run/search_run.h"
#include "ui/window_search/frame_clock.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;

namespace plovik {

class DirectoryListBox;
class FileListBox;
class FolderWatch;
class SearchFieldsChoice;
class SearchProgress;

// The main window's controls that a search reads and fills.
struct MainSearchControls {
    const DirectoryListBox& folders;
    const FileListBox& files;
    const QCheckBox& narrow;
    const QAction& subfolders;
    const QLineEdit& key;
    QListWidget& results;
};

// The main window's search runs. A run takes the folder, narrow mode and the file list (or the
// files of the folder's whole tree) or the previous results from the main window's controls when
// it starts, and at each turn the key and the fields from a snapshot that the controls' change
// signals keep; it fills the result list and keeps the progress window and the busy cursor up to
// date. The run goes on a thread of its own: the window's thread only starts it, and shows what
// it tells at the display's pace, the first result at once.
class WindowSearch : public QObject {
    Q_OBJECT

  public:
    using EndHandler = std::function<void(const RunEnd& end)>;

    // `ended` is called once the window shows a run's end.
    WindowSearch(const MainSearchControls& controls, SearchProgress& progress,
                 const SearchFieldsChoice& fields, EndHandler ended);
    ~WindowSearch() override;

    WindowSearch(const WindowSearch&) = delete;
    WindowSearch& operator=(const WindowSearch&) = delete;

    // Refused while a run is going on: it works over the result list.
    void start();
    // A run started by typing: in narrow mode over `narrowed` (the list as it was before the
    // typing) instead of the list shown. Its progress window shows only once it has gone on for
    // a while, so that a run that ends within a frame does not flash it.
    void startTyped(const std::vector<std::string>& narrowed);
    // Takes effect before the next candidate; the window shows the end as it comes.
    void requestStop() { run_.requestStop(); }
    // From the start until the window has shown the end.
    bool isRunning() const { return running_; }

    // Where the values read from files are kept for the next run; with none (at first), every run
    // reads every file. For the runs started from then on.
    void useLibrary(std::shared_ptr<const HeaderLibrary> library) { library_ = std::move(library); }
    const std::shared_ptr<const HeaderLibrary>& library() const { return library_; }
    // Whether each result keeps its file's first values (see rememberValues), for the runs
    // started from then on.
    void keepValues(bool keep) { keepValues_ = keep; }

    // The folder in which the results shown were found.
    const std::string& searchDir() const { return searchDir_; }
    // For results put back from an earlier run.
    void restoreSearchDir(std::string folder) { searchDir_ = std::move(folder); }

  Q_SIGNALS:
    // Once the window has shown a run's end and `ended` has returned, for those who wait for it.
    void runEnded();

  private:
    void begin(Candidates candidates);
    Candidates takeCandidates();
    Candidates freshCandidates();
    void takeKey();
    void takeFields();
    void showNews();
    void showProgress(const ReportQueue::Progress& progress);
    void showPendingResults();
    void showEnd(const RunEnd& end);

    MainSearchControls controls_;
    SearchProgress& progress_;
    const SearchFieldsChoice& fields_;
    EndHandler ended_;
    std::vector<QMetaObject::Connection> changes_;  // of the key and the fields
    const std::shared_ptr<TermsSnapshot> terms_ = std::make_shared<TermsSnapshot>();
    std::shared_ptr<ReportQueue> queue_;
    QTimer frames_;         // while a run goes on
    QTimer progressDelay_;  // before a typed run's progress window shows
    std::vector<ReportQueue::Found> pendingResults_;
    FrameClock resultsShown_;
    std::shared_ptr<const HeaderLibrary> library_;
    // The folders searched, watched while the window is open; nothing is asked of the system
    // until a run's thread first uses it.
    const std::shared_ptr<FolderWatch> watch_;
    SearchRun run_;
    std::string searchDir_;
    bool running_ = false;
    bool keepValues_ = false;
};

}  // namespace plovik
