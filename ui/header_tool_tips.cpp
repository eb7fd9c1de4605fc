/*
 * Filters the list viewport's tooltip requests. The row under the pointer is mapped to its file
 * through fileAt_, the file's header fields are read at that moment, and they are shown over the
 * line.
 */
#include "ui/header_tool_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "search/header_field_listing.h"
#include "ui/header_tool_tip_text.h"

namespace plovik {

HeaderToolTips::HeaderToolTips(QAbstractItemView& list, ListedFileAt fileAt)
    : QObject(&list), list_(list), viewport_(list.viewport()), fileAt_(std::move(fileAt)) {
    viewport_->installEventFilter(this);
}

bool HeaderToolTips::eventFilter(QObject* watched, QEvent* event) {
    // Every other event, and events of other objects, pass on untouched.
    if (watched != viewport_ || event->type() != QEvent::ToolTip) {
        return false;
    }
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const QModelIndex item = list_.indexAt(help.pos());
    // Over empty space, any earlier tip is hidden and the event is consumed, so the view shows no
    // tip of its own.
    if (!item.isValid()) {
        QToolTip::hideText();
        return true;
    }
    const ListedFile file = fileAt_(item.row());
    const HeaderFieldListing listing =
        listHeaderFields(file.folder, file.name, file.key, file.fields);
    // Passing the line's rectangle makes Qt hide the tip once the pointer leaves that line.
    QToolTip::showText(help.globalPos(), headerToolTipText(listing), viewport_,
                       list_.visualRect(item));
    return true;
}

}  // namespace plovik
