/*
 * Watches a list view and its viewport through one event filter: Ctrl+C on the view copies lines
 * to the clipboard, and a left press on a line followed by a long enough move drags that line.
 * Both build their data in mimeData, which takes each row's shown text from the view and its
 * folder and name from fileAt_. pressedRow_ and pressedAt_ carry a press to the moves after it; -1
 * means no drag can start.
 */
#include "ui/lists/name_list_transfer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "platform/path.h"
#include "ui/desktop/file_url.h"
#include "ui/lists/view_rows.h"

namespace plovik {

// Parented to the list, so it goes when the list does; keys reach the list and the mouse its
// viewport, so both are watched.
NameListTransfer::NameListTransfer(QAbstractItemView& list, ListedFileAt fileAt)
    : QObject(&list), list_(list), viewport_(list.viewport()), fileAt_(std::move(fileAt)) {
    list_.installEventFilter(this);
    viewport_->installEventFilter(this);
}

QMimeData* NameListTransfer::mimeData(const std::vector<int>& rows) const {
    QStringList names;
    QList<QUrl> urls;
    for (const int row : rows) {
        const ListedFile file = fileAt_(row);
        names << viewRowText(list_, row);
        urls << fileUrl(joinPath(file.folder, file.name));
    }
    // The clipboard or the drag that is handed the data owns it.
    auto* data = new QMimeData;
    data->setText(names.join(u'\n'));
    data->setUrls(urls);
    return data;
}

void NameListTransfer::copyLines() const {
    QGuiApplication::clipboard()->setMimeData(mimeData(copiedRows()));
}

// With nothing selected in a list of three lines this gives [0, 1, 2].
std::vector<int> NameListTransfer::copiedRows() const {
    std::vector<int> rows = selectedViewRows(list_);
    if (rows.empty()) {
        for (int row = 0; row < viewRowCount(list_); ++row) {
            rows.push_back(row);
        }
    }
    return rows;
}

bool NameListTransfer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent&>(*event).matches(QKeySequence::Copy)) {
        copyLines();
        return true;
    }
    return watched == viewport_ && mouseEvent(*event);
}

// A press on a line and a move farther than a click's wobble start a drag of that line.
bool NameListTransfer::mouseEvent(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& press = static_cast<const QMouseEvent&>(event);
            const QModelIndex item = list_.indexAt(press.position().toPoint());
            // A right press, or a press on no line, leaves -1, so the moves after it drag nothing.
            pressedRow_ = press.button() == Qt::LeftButton && item.isValid() ? item.row() : -1;
            pressedAt_ = press.position().toPoint();
            return false;
        }
        case QEvent::MouseMove: {
            const auto& move = static_cast<const QMouseEvent&>(event);
            // A press at (5,5) and a move to (9,10) are 4+5 = 9 apart; with a start distance of 10
            // that is still a click.
            if (pressedRow_ < 0 || !(move.buttons() & Qt::LeftButton) ||
                (move.position().toPoint() - pressedAt_).manhattanLength() <
                    QApplication::startDragDistance()) {
                return false;
            }
            // The press is spent as the drag starts, so moves after the drop start no second drag.
            startDrag(std::exchange(pressedRow_, -1));
            return true;
        }
        case QEvent::MouseButtonRelease:
            pressedRow_ = -1;
            return false;
        default:
            return false;
    }
}

void NameListTransfer::startDrag(int row) {
    auto* drag = new QDrag(&list_);
    drag->setMimeData(mimeData({row}));
    drag->exec(Qt::CopyAction);
}

}  // namespace plovik
