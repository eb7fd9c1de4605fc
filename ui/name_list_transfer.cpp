/*
 * Lets a name list hand its lines to other programs: the Copy key puts the selected lines, or all
 * lines when none is selected, on the clipboard, and a left-button drag from a line starts a copy
 * drag of that line. Both carry the lines' shown text and the file URLs that fileAt_ gives for
 * each row. Filters on the list and on its viewport catch the key and the mouse, and pressedRow_
 * and pressedAt_ carry a press on to the moves and the release after it.
 */
#include "ui/name_list_transfer.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include "platform/path.h"
#include "ui/file_url.h"

namespace plovik {

NameListTransfer::NameListTransfer(QListWidget& list, ListedFileAt fileAt)
    : QObject(&list), list_(list), viewport_(list.viewport()), fileAt_(std::move(fileAt)) {
    list_.installEventFilter(this);
    viewport_->installEventFilter(this);
}

QMimeData* NameListTransfer::mimeData(const std::vector<int>& rows) const {
    QStringList names;
    QList<QUrl> urls;
    for (const int row : rows) {
        const ListedFile file = fileAt_(row);
        names << list_.item(row)->text();
        urls << fileUrl(joinPath(file.folder, file.name));
    }
    // The clipboard or the drag that receives this object takes ownership of it.
    auto* data = new QMimeData;
    data->setText(names.join(u'\n'));
    data->setUrls(urls);
    return data;
}

void NameListTransfer::copyLines() const {
    QGuiApplication::clipboard()->setMimeData(mimeData(copiedRows()));
}

std::vector<int> NameListTransfer::copiedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < list_.count(); ++row) {
        if (list_.item(row)->isSelected()) {
            rows.push_back(row);
        }
    }
    if (rows.empty()) {
        for (int row = 0; row < list_.count(); ++row) {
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
    // Mouse events over the lines reach the viewport, not the list; a true result keeps the list
    // from acting on the move that started a drag.
    return watched == viewport_ && mouseEvent(*event);
}

// A press on a line and a move farther than a click's wobble start a drag of that line.
bool NameListTransfer::mouseEvent(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const auto& press = static_cast<const QMouseEvent&>(event);
            QListWidgetItem* item = list_.itemAt(press.position().toPoint());
            // -1 marks no drag candidate: a press with another button, or one on empty space below
            // the lines.
            pressedRow_ =
                press.button() == Qt::LeftButton && item != nullptr ? list_.row(item) : -1;
            pressedAt_ = press.position().toPoint();
            return false;
        }
        case QEvent::MouseMove: {
            const auto& move = static_cast<const QMouseEvent&>(event);
            if (pressedRow_ < 0 || !(move.buttons() & Qt::LeftButton) ||
                (move.position().toPoint() - pressedAt_).manhattanLength() <
                    QApplication::startDragDistance()) {
                return false;
            }
            // The press is cleared before the drag, so one press starts at most one drag.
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
    // exec runs until the drop or the cancel, offering only a copy.
    drag->exec(Qt::CopyAction);
}

}  // namespace plovik
