#pragma once

#include <QObject>

#include "ui/listed_file.h"

class QAbstractItemView;

namespace plovik {

// Shows the header fields of the file under the pointer when a list's tooltip is asked for. The
// file is read then and only then, never while the list is filled.
class HeaderToolTips : public QObject {
  public:
    HeaderToolTips(QAbstractItemView& list, ListedFileAt fileAt);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractItemView& list_;
    // Kept, as events reach the filter while the list is being destroyed.
    QWidget* viewport_;
    ListedFileAt fileAt_;
};

}  // namespace plovik
