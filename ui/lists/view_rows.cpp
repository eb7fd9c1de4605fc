/*
 * Reads rows of any item view through its selection model and its model, so the same calls serve a
 * list or a table; a row is a model row, and its text comes from column 0.
 */
#include "ui/lists/view_rows.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace plovik {

int selectedViewRow(const QAbstractItemView& view) {
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::vector<int> selectedViewRows(const QAbstractItemView& view) {
    std::vector<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Sorting gives ascending row order, whatever order the selection model lists the rows in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int viewRowCount(const QAbstractItemView& view) {
    return view.model()->rowCount();
}

QString viewRowText(const QAbstractItemView& view, int row) {
    return view.model()->index(row, 0).data().toString();
}

}  // namespace plovik
