#include "ui/window_search_observer.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <array>
#include <limits>

#include "search/search_run.h"
#include "search/tree_file_list.h"
#include "text/shift_jis_codec.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/directory_list_box.h"
#include "ui/file_list_box.h"
#include "ui/name_items.h"
#include "ui/result_search.h"

namespace plovik {
namespace {

// Writes the decimal digits of `number` so that they end before `end`; returns where they start.
char16_t* writeDigits(std::size_t number, char16_t* end) {
    do {
        *--end = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    return end;
}

}  // namespace

WindowSearchObserver::WindowSearchObserver(const SearchRun& run, const MainSearchControls& controls,
                                           TForm4& progress, const TForm6& searchOptions)
    : run_(run),
      controls_(controls),
      events_(QAbstractEventDispatcher::instance()),
      progress_(progress),
      searchOptions_(searchOptions) {
    takeKey();
    takeFields();
    changes_.push_back(QObject::connect(&controls_.key, &QLineEdit::textChanged, &controls_.key,
                                        [this] { takeKey(); }));
    changes_.push_back(QObject::connect(&searchOptions_, &TForm6::enabledFieldsChanged,
                                        &searchOptions_, [this] { takeFields(); }));
}

WindowSearchObserver::~WindowSearchObserver() {
    for (const QMetaObject::Connection& change : changes_) {
        QObject::disconnect(change);
    }
}

// Narrow mode searches the previous results, a fresh search the folder's files, or with the
// subfolders those of its whole tree; either way the result list starts empty.
SearchCandidates WindowSearchObserver::takeCandidates() {
    SearchCandidates candidates{controls_.folders.folder(), {}};
    if (controls_.narrow.isChecked()) {
        candidates.names = itemNames(controls_.results);
        controls_.results.clear();
    } else if (controls_.subfolders.isChecked()) {
        controls_.results.clear();
        candidates.names = listTree(candidates.folder);
        candidates.listedFromTheFolder = true;
    } else {
        controls_.results.clear();
        candidates.names = controls_.files.names();
        candidates.listedFromTheFolder = true;
    }
    return candidates;
}

// A tree is listed a frame's worth at a time, the events running in between: a stop or a close
// is heard while a large tree is listed, and the progress window counts the files found so far.
// A stop keeps what was listed: an empty key then shows it, any other key searches none of it.
// A folder that cannot be listed is passed over without a box, as the file list does.
std::vector<std::string> WindowSearchObserver::listTree(const std::string& folder) {
    const std::unique_ptr<FolderTreeListing> listing = treeFileListing(folder);
    FrameClock frame;
    while (!listing->done() && !run_.stopRequested()) {
        frame.tick();
        while (listing->step() && !frame.frameDue()) {
        }
        progress_.setProgressText(QStringLiteral("列挙中 ") +
                                  QString::number(listing->fileCount()));
        processEvents();
    }
    return listing->takeFiles();
}

// The key is converted once for each edit, not at every file.
void WindowSearchObserver::takeKey() {
    std::optional<std::string> key = sjis::fromUtf8(controls_.key.text().toStdString());
    const std::lock_guard lock(termsMutex_);
    terms_.key = std::move(key);
}

void WindowSearchObserver::takeFields() {
    const std::lock_guard lock(termsMutex_);
    terms_.fields = searchOptions_.enabledFields();
}

std::optional<std::string> WindowSearchObserver::searchKey() {
    return searchTerms().key;
}

FieldSet WindowSearchObserver::enabledFields() {
    return searchTerms().fields;
}

SearchTerms WindowSearchObserver::searchTerms() {
    const std::lock_guard lock(termsMutex_);
    return terms_;
}

// From the turns' thread: the first result since the list last showed one wakes the window.
void WindowSearchObserver::found(const std::string& name, const SearchTerms& terms,
                                 const std::optional<MatchedValue>& match) {
    static_cast<void>(match);
    bool first = false;
    {
        const std::lock_guard lock(foundMutex_);
        first = pendingResults_.empty();
        pendingResults_.push_back({name, terms});
    }
    if (first) {
        events_->wakeUp();
    }
}

// The list lays all its lines out again after each insertion it hears of, so a run inserts its
// results once a frame: one at a time, a run with many hits would grow quadratically. Nothing is
// read for the tooltip now; each line keeps how its file was judged.
void WindowSearchObserver::showPendingResults() {
    std::vector<Found> results;
    {
        const std::lock_guard lock(foundMutex_);
        results.swap(pendingResults_);
    }
    if (results.empty()) {
        return;
    }
    for (const Found& result : results) {
        QListWidgetItem* item = newNameItem(result.name);
        rememberSearch(*item, result.terms.key, result.terms.fields);
        controls_.results.addItem(item);
    }
    resultsShown_.tick();
}

void WindowSearchObserver::showWhatIsDue() {
    showTurn();
    progress_.showProgressWhenDue();
    if (resultsShown_.frameDue()) {
        showPendingResults();
    }
}

void WindowSearchObserver::processEvents() {
    showWhatIsDue();
    QCoreApplication::processEvents();
}

JudgingOptions WindowSearchObserver::judging() const {
    return judgingForThisMachine();
}

// The events run until the turns are over, woken at least once a frame to show how far they are.
void WindowSearchObserver::waitForTurns(const std::atomic<bool>& over) {
    QTimer frames;
    frames.start(kFrameInterval);
    while (!over.load()) {
        showWhatIsDue();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void WindowSearchObserver::wakeUp() {
    events_->wakeUp();
}

// The hourglass overrides every control's own cursor (the edit box's I-beam too), and shows at
// once wherever the pointer rests, without waiting for it to enter another control.
void WindowSearchObserver::runStarted() {
    progress_.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// What the label last held, and every result, is seen before the window goes.
void WindowSearchObserver::runEnded() {
    showTurn();
    showPendingResults();
    progress_.showProgressNow();
    QApplication::restoreOverrideCursor();
    progress_.hide();
}

// From the turns' thread, at the turn of the candidate at `index` of `count`.
void WindowSearchObserver::progress(std::size_t index, std::size_t count) {
    turnCount_.store(count, std::memory_order_relaxed);
    turn_.store(index, std::memory_order_release);
}

// "3/25" at the turn of the candidate at index 3 of 25, written in place as the display shows it.
void WindowSearchObserver::showTurn() {
    const std::size_t turn = turn_.load(std::memory_order_acquire);
    if (turn == kNoTurn || turn == turnShown_) {
        return;
    }
    turnShown_ = turn;
    std::array<char16_t, 2 * std::numeric_limits<std::size_t>::digits10 + 3> text{};
    char16_t* const end = text.data() + text.size();
    char16_t* start = writeDigits(turnCount_.load(std::memory_order_relaxed), end);
    *--start = u'/';
    start = writeDigits(turn, start);
    progress_.setProgressText(QString(reinterpret_cast<const QChar*>(start), end - start));
}

}  // namespace plovik
