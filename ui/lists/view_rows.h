#pragma once

#include <QString>
#include <vector>

class QAbstractItemView;

namespace plovik {

// The rows of a list or a table of files, each file a row whose first column shows its name.

// The row of the current selection, -1 when none is selected.
int selectedViewRow(const QAbstractItemView& view);
// The selected rows, in the view's order.
std::vector<int> selectedViewRows(const QAbstractItemView& view);
int viewRowCount(const QAbstractItemView& view);
// What the row's first column shows.
QString viewRowText(const QAbstractItemView& view, int row);

}  // namespace plovik
