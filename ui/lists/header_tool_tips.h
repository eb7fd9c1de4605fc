#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <functional>
#include <memory>

#include "search/fields/header_field_requests.h"
#include "ui/lists/listed_file.h"

class QAbstractItemView;

namespace plovik {

class HeaderLibrary;

// Shows the header fields of the file under the pointer when a view's tooltip is asked for. The
// file is read then and only then, never while the view is filled, and on a worker: the tooltip
// shows once its fields are read, if the pointer still rests on that line. Resting on another
// line or leaving the view drops the one pending.
class HeaderToolTips : public QObject {
  public:
    // Where values read by searches are kept, if anywhere, at the moment of asking.
    using LibraryInUse = std::function<std::shared_ptr<const HeaderLibrary>()>;

    HeaderToolTips(QAbstractItemView& view, ListedFileAt fileAt, LibraryInUse library);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ask(const QModelIndex& line, QPoint globalPos);
    void stopWaiting();
    void show(const HeaderFieldListing& listing);
    bool pointerRestsOnPendingLine() const;

    QAbstractItemView& view_;
    // Kept, as events reach the filter while the view is being destroyed.
    QWidget* viewport_;
    ListedFileAt fileAt_;
    LibraryInUse library_;
    // Of the request pending: only the window's thread touches an index.
    QPersistentModelIndex pendingLine_;
    QPoint pendingPos_;
    bool waiting_ = false;
    HeaderFieldRequests requests_;  // last: no answer comes once it is gone
};

}  // namespace plovik
