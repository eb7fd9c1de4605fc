#pragma once

#include <QObject>
#include <QPoint>
#include <vector>

#include "ui/lists/listed_file.h"

class QAbstractItemView;
class QMimeData;

namespace plovik {

// Takes the files of a list elsewhere. Ctrl+C copies the selected lines (every line when none is
// selected) as their names, one a line, and as the files' URLs; dragging a line drags its file.
// A click or a double-click that does not move keeps its meaning.
class NameListTransfer : public QObject {
  public:
    NameListTransfer(QAbstractItemView& list, ListedFileAt fileAt);

    // The names as text and the files as URLs, for the lines at `rows`.
    QMimeData* mimeData(const std::vector<int>& rows) const;

    // What Ctrl+C does.
    void copyLines() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<int> copiedRows() const;
    bool mouseEvent(QEvent& event);
    void startDrag(int row);

    QAbstractItemView& list_;
    // Kept, as events reach the filter while the list is being destroyed.
    QWidget* viewport_;
    ListedFileAt fileAt_;
    int pressedRow_ = -1;
    QPoint pressedAt_;
};

}  // namespace plovik
