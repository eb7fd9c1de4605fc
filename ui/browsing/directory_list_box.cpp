/*
 * Implements the folder list view over a FolderLines model. show rebuilds the lines from the
 * folder's path levels and subfolders and makes the folder's own line current. A double-click or
 * Enter leaves as folderRequested with that line's path. A single-shot timer delays setWaiting's
 * busy cursor, and folderChanged and waitEnded fire only on real changes.
 */
#include "ui/browsing/directory_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <chrono>
#include <utility>
#include <vector>

#include "ui/browsing/folder_lines.h"

namespace plovik {
namespace {

// "/a/b" -> {"/", "/a", "/a/b"}
std::vector<std::string> pathLevels(const std::string& folder) {
    // The root always comes first, and the loop starts at 1 so the leading slash adds no empty
    // level; for "/a/b", the slash at index 2 adds "/a", then "/a/b" is added whole.
    std::vector<std::string> levels{"/"};
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] == '/') {
            levels.push_back(folder.substr(0, i));
        }
    }
    // For the root itself the loop adds nothing, and this check keeps "/" from being added twice,
    // so "/" gives one level.
    if (folder != "/") {
        levels.push_back(folder);
    }
    return levels;
}

// About two frames.
constexpr std::chrono::milliseconds kFramesBeforeWaitShows{40};

}  // namespace

// The style makes its icons afresh at every call: the lines share one of each.
DirectoryListBox::DirectoryListBox(QWidget* parent, std::string folder)
    : QListView(parent),
      lines_(new FolderLines(style()->standardIcon(QStyle::SP_DirOpenIcon),
                             style()->standardIcon(QStyle::SP_DirIcon), this)),
      folder_(std::move(folder)) {
    setModel(lines_);
    setIconSize(QSize(12, 12));
    waitShows_.setSingleShot(true);
    waitShows_.setInterval(kFramesBeforeWaitShows);
    // The busy cursor appears only if the timer runs out before setWaiting(false) stops it.
    connect(&waitShows_, &QTimer::timeout, this, [this] { viewport()->setCursor(Qt::BusyCursor); });
    connect(this, &QAbstractItemView::doubleClicked, this, &DirectoryListBox::requestLine);
}

void DirectoryListBox::show(const std::string& folder, std::vector<std::string> subfolders) {
    lines_->show(pathLevels(folder), std::move(subfolders));
    // The last path line is the folder itself, so it becomes current; with levels {"/", "/a"},
    // that is row 1.
    setCurrentRow(lines_->pathLines() - 1);
    shown_ = true;
    // Compared before folder_ is overwritten, so showing the same folder again refreshes its lines
    // without emitting folderChanged.
    const bool changed = folder != folder_;
    folder_ = folder;
    if (changed) {
        Q_EMIT folderChanged();
    }
}

void DirectoryListBox::setWaiting(bool waiting) {
    // Only a change from waiting to not waiting counts as an end, so repeated calls with false
    // emit waitEnded once.
    const bool ended = waiting_ && !waiting;
    waiting_ = waiting;
    if (waiting) {
        // A wait already running keeps its first start, so repeated calls do not push the cursor's
        // appearance further back.
        if (!waitShows_.isActive()) {
            waitShows_.start();
        }
        return;
    }
    // Stopping the timer before it fires is what keeps a quick answer from ever showing the busy
    // cursor.
    waitShows_.stop();
    viewport()->unsetCursor();
    if (ended) {
        Q_EMIT waitEnded();
    }
}

int DirectoryListBox::count() const {
    return lines_->rowCount();
}

void DirectoryListBox::setCurrentRow(int row) {
    setCurrentIndex(lines_->index(row));
}

void DirectoryListBox::requestLine(const QModelIndex& line) {
    // An invalid index, as from Enter with no current line, asks for nothing.
    if (line.isValid()) {
        Q_EMIT folderRequested(lines_->path(line.row()));
    }
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestLine(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

// Only the left button's double-click opens a line; another button's is a second press.
void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QListView::mouseDoubleClickEvent(event);
    } else {
        // Another button's double-click goes through as a press, so it can still select a line but
        // never opens one.
        mousePressEvent(event);
    }
}

}  // namespace plovik
