#include "ui/window_search/window_search.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <array>
#include <limits>

#include "search/library/folder_watch.h"
#include "search/request/thread_policy.h"
#include "text/shift_jis_codec.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/lists/file_list_box.h"
#include "ui/lists/name_items.h"
#include "ui/lists/result_values.h"
#include "ui/window_search/result_search.h"
#include "ui/window_search/search_fields_choice.h"
#include "ui/window_search/search_progress.h"

namespace plovik {
namespace {

// Several frames: a typed run over a folder of some thousand files on a warm cache ends sooner.
constexpr std::chrono::milliseconds kTypedProgressDelay{100};

// Writes the decimal digits of `number` so that they end before `end`; returns where they start.
char16_t* writeDigits(std::size_t number, char16_t* end) {
    do {
        *--end = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    return end;
}

// "3/25" at the turn of the candidate at index 3 of 25, written in place.
QString turnText(std::size_t index, std::size_t count) {
    std::array<char16_t, 2 * std::numeric_limits<std::size_t>::digits10 + 3> text{};
    char16_t* const end = text.data() + text.size();
    char16_t* start = writeDigits(count, end);
    *--start = u'/';
    start = writeDigits(index, start);
    return QString(reinterpret_cast<const QChar*>(start), end - start);
}

}  // namespace

// The run's thread wakes the window through a queued call, which goes with this object.
WindowSearch::WindowSearch(const MainSearchControls& controls, SearchProgress& progress,
                           const SearchFieldsChoice& fields, EndHandler ended)
    : controls_(controls),
      progress_(progress),
      fields_(fields),
      ended_(std::move(ended)),
      queue_(std::make_shared<ReportQueue>([this] {
          QMetaObject::invokeMethod(
              this, [this] { showNews(); }, Qt::QueuedConnection);
      })),
      watch_(std::make_shared<FolderWatch>()) {
    takeKey();
    takeFields();
    changes_.push_back(
        QObject::connect(&controls_.key, &QLineEdit::textChanged, this, [this] { takeKey(); }));
    changes_.push_back(fields_.onFieldsChanged(*this, [this] { takeFields(); }));
    frames_.setInterval(kFrameInterval);
    connect(&frames_, &QTimer::timeout, this, &WindowSearch::showNews);
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(kTypedProgressDelay);
    connect(&progressDelay_, &QTimer::timeout, this, [this] { progress_.showProgressWindow(); });
}

// A run still going on tells the window nothing more; it ends on its own thread.
WindowSearch::~WindowSearch() {
    queue_->stopWaking();
    for (const QMetaObject::Connection& change : changes_) {
        QObject::disconnect(change);
    }
    if (running_) {
        QApplication::restoreOverrideCursor();
    }
}

void WindowSearch::start() {
    if (running_) {
        return;
    }
    progress_.showProgressWindow();
    begin(takeCandidates());
}

void WindowSearch::startTyped(const std::vector<std::string>& narrowed) {
    if (running_) {
        return;
    }
    progressDelay_.start();
    if (controls_.narrow.isChecked()) {
        controls_.results.clear();
        begin(GivenNames{narrowed});
    } else {
        begin(freshCandidates());
    }
}

// The hourglass overrides every control's own cursor (the edit box's I-beam too), and shows at
// once wherever the pointer rests, without waiting for it to enter another control.
void WindowSearch::begin(Candidates candidates) {
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    searchDir_ = controls_.folders.folder();
    JudgingOptions judging = judgingForThisMachine();
    judging.recordValues = keepValues_;
    SearchRequest request{.folder = searchDir_,
                          .candidates = std::move(candidates),
                          .terms = terms_,
                          .judging = judging,
                          .listingThreads = listingThreadsForThisMachine(),
                          .library = library_,
                          .watch = watch_};
    frames_.start();
    static_cast<void>(run_.start(std::move(request), queue_));
}

// Narrow mode searches the previous results, a fresh search the folder's files, or with the
// subfolders those of its whole tree; either way the result list starts empty.
Candidates WindowSearch::takeCandidates() {
    if (controls_.narrow.isChecked()) {
        GivenNames previous{itemNames(controls_.results)};
        controls_.results.clear();
        return previous;
    }
    return freshCandidates();
}

Candidates WindowSearch::freshCandidates() {
    controls_.results.clear();
    if (controls_.subfolders.isChecked()) {
        return TreeListing{.counted = true};
    }
    return ListedNames{controls_.files.names()};
}

// The key is converted once for each edit, not at every file.
void WindowSearch::takeKey() {
    terms_->setKey(sjis::fromUtf8(controls_.key.text().toStdString()));
}

void WindowSearch::takeFields() {
    terms_->setFields(fields_.enabledFields());
}

void WindowSearch::showNews() {
    ReportQueue::News news = queue_->take();
    if (news.progress) {
        showProgress(*news.progress);
    }
    progress_.showProgressWhenDue();
    std::move(news.results.begin(), news.results.end(), std::back_inserter(pendingResults_));
    if (news.end) {
        showEnd(*news.end);
    } else if (resultsShown_.frameDue()) {
        showPendingResults();
    }
}

void WindowSearch::showProgress(const ReportQueue::Progress& progress) {
    progress_.setProgressText(progress.listing
                                  ? QStringLiteral("列挙中 ") + QString::number(progress.count)
                                  : turnText(progress.index, progress.count));
}

// The list lays all its lines out again after each insertion it hears of, so a run inserts its
// results once a frame: one at a time, a run with many hits would grow quadratically. Nothing is
// read for the tooltip now; each line keeps how its file was judged.
void WindowSearch::showPendingResults() {
    if (pendingResults_.empty()) {
        return;
    }
    for (const ReportQueue::Found& result : pendingResults_) {
        QListWidgetItem* item = newNameItem(result.name);
        rememberSearch(*item, result.terms.key, result.terms.fields);
        rememberValues(*item, result.values);
        controls_.results.addItem(item);
    }
    pendingResults_.clear();
    resultsShown_.tick();
}

// What the label last held, and every result, is seen before the window goes.
void WindowSearch::showEnd(const RunEnd& end) {
    frames_.stop();
    progressDelay_.stop();
    showPendingResults();
    progress_.showProgressNow();
    QApplication::restoreOverrideCursor();
    progress_.hideProgressWindow();
    running_ = false;
    ended_(end);
    Q_EMIT runEnded();
}

}  // namespace plovik
