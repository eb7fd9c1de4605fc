#pragma once

#include <QObject>

#include "ui/listed_file.h"

class QListWidget;

namespace plovik {

// Shows the header fields of the file under the pointer when a list's tooltip is asked for. The
// file is read then and only then, never while the list is filled.
class HeaderToolTips : public QObject {
  public:
    HeaderToolTips(QListWidget& list, ListedFileAt fileAt);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QListWidget& list_;
    // Kept, as events reach the filter while the list is being destroyed.
    QWidget* viewport_;
    ListedFileAt fileAt_;
};

}  // namespace plovik
