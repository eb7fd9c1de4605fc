#include "ui/window_search_observer.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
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
      searchOptions_(searchOptions) {}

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
    FolderTreeListing listing = treeFileListing(folder);
    FrameClock frame;
    while (!listing.done() && !run_.stopRequested()) {
        frame.tick();
        while (listing.step() && !frame.frameDue()) {
        }
        progress_.setProgressText(QStringLiteral("列挙中 ") + QString::number(listing.fileCount()));
        processEvents();
    }
    return listing.takeFiles();
}

std::optional<std::string> WindowSearchObserver::searchKey() {
    const QString text = controls_.key.text();
    if (text != keyText_) {
        keyText_ = text;
        key_ = sjis::fromUtf8(text.toStdString());
    }
    return key_;
}

FieldSet WindowSearchObserver::enabledFields() {
    return searchOptions_.enabledFields();
}

void WindowSearchObserver::found(const std::string& name, const SearchTerms& terms,
                                 const std::optional<MatchedValue>& match) {
    static_cast<void>(match);
    // Nothing is read for the tooltip now; the line keeps how its file was judged.
    QListWidgetItem* item = newNameItem(name);
    rememberSearch(*item, terms.key, terms.fields);
    pendingResults_.push_back(item);
}

// The list lays all its lines out again after each insertion it hears of, so a run inserts its
// results once a frame: one at a time, a run with many hits would grow quadratically.
void WindowSearchObserver::showPendingResults() {
    for (QListWidgetItem* item : pendingResults_) {
        controls_.results.addItem(item);
    }
    pendingResults_.clear();
    resultsShown_.tick();
}

void WindowSearchObserver::showWhatIsDue() {
    progress_.showProgressWhenDue();
    if (!pendingResults_.empty() && resultsShown_.frameDue()) {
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

// The events run until the verdict is in: the windows stay live, and a stop is heard at once.
void WindowSearchObserver::waitForVerdict(VerdictWait& wait) {
    while (!wait.over()) {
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
    showPendingResults();
    progress_.showProgressNow();
    QApplication::restoreOverrideCursor();
    progress_.hide();
}

// "3/25" at the turn of the candidate at index 3 of 25. The text is written once, in place: it is
// made before every file.
void WindowSearchObserver::progress(std::size_t index, std::size_t count) {
    std::array<char16_t, 2 * std::numeric_limits<std::size_t>::digits10 + 3> text{};
    char16_t* const end = text.data() + text.size();
    char16_t* start = writeDigits(count, end);
    *--start = u'/';
    start = writeDigits(index, start);
    progress_.setProgressText(QString(reinterpret_cast<const QChar*>(start), end - start));
}

}  // namespace plovik
