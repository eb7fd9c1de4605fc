#include "ui/lists/header_tool_tips.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QMetaObject>
#include <QToolTip>

#include "ui/lists/header_tool_tip_text.h"

namespace plovik {

// Workers send their answers through a queued call on this object, which lives on the window's
// thread; the requests stop sending before it goes.
HeaderToolTips::HeaderToolTips(QAbstractItemView& view, ListedFileAt fileAt, LibraryInUse library)
    : QObject(&view),
      view_(view),
      viewport_(view.viewport()),
      fileAt_(std::move(fileAt)),
      library_(std::move(library)),
      requests_([this](std::function<void()> call) {
          QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      }) {
    viewport_->installEventFilter(this);
}

bool HeaderToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_) {
        return false;
    }
    if (event->type() == QEvent::Leave) {
        stopWaiting();
        return false;
    }
    if (event->type() != QEvent::ToolTip) {
        return false;
    }
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const QModelIndex line = view_.indexAt(help.pos());
    if (!line.isValid()) {
        stopWaiting();
        QToolTip::hideText();
        return true;
    }
    // A pointer that moves on within the line waits for the same answer.
    if (!waiting_ || line.row() != pendingLine_.row()) {
        ask(line, help.globalPos());
    }
    return true;
}

void HeaderToolTips::stopWaiting() {
    waiting_ = false;
    requests_.drop();
}

void HeaderToolTips::ask(const QModelIndex& line, QPoint globalPos) {
    waiting_ = true;
    pendingLine_ = line;
    pendingPos_ = globalPos;
    ListedFile file = fileAt_(line.row());
    requests_.ask({.folder = std::move(file.folder),
                   .name = std::move(file.name),
                   .key = std::move(file.key),
                   .fields = file.fields,
                   .library = library_()},
                  [this](const HeaderFieldListing& listing) { show(listing); });
}

// At the place the pointer asked from, as the desktop shows any tooltip; a line that has gone
// from the view, or that the pointer has left, shows nothing.
void HeaderToolTips::show(const HeaderFieldListing& listing) {
    waiting_ = false;
    if (!pointerRestsOnPendingLine()) {
        return;
    }
    QToolTip::showText(pendingPos_, headerToolTipText(listing), viewport_,
                       view_.visualRect(pendingLine_));
}

bool HeaderToolTips::pointerRestsOnPendingLine() const {
    const QPoint pointer = viewport_->mapFromGlobal(QCursor::pos());
    return pendingLine_.isValid() && viewport_->rect().contains(pointer) &&
           view_.indexAt(pointer).row() == pendingLine_.row();
}

}  // namespace plovik
