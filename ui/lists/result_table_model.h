#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "search/request/header_field.h"

class QListWidget;

namespace plovik {

// The result list as a table: a row for each of its lines, the line's name in the first column
// and a value of its file in each of the others. The list stays where the results are kept, and
// the table follows it; the rows are shown in the list's order (the search's) or in an order set
// from outside, which lines added later follow at the end until the next is set.
class ResultTableModel : public QAbstractTableModel {
  public:
    explicit ResultTableModel(const QListWidget& results, QObject* parent = nullptr);

    // The fields of the columns after the name's.
    const std::vector<HeaderField>& fields() const { return fields_; }
    void setFields(std::vector<HeaderField> fields);

    // The list's line shown at `row`.
    int resultRow(int row) const;
    // The list's first lines in the order to show them, the others after them in their own
    // order; empty for the list's own order.
    void setOrder(std::vector<int> order);
    bool inListOrder() const { return order_.empty(); }

    // What a column shows of the list's line `resultRow`.
    QString text(int resultRow, int column) const;

    // Called once lines were added at the end, or the lines were replaced (`replaced`).
    using LinesChanged = std::function<void(bool replaced)>;
    void onLinesChanged(LinesChanged changed) { linesChanged_ = std::move(changed); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void follow(const QAbstractItemModel& list);
    void linesAdded(int first, int last);
    void linesReplaced();
    void tellLinesChanged(bool replaced);

    // The list's own model, which outlasts the list's end as a widget.
    const QAbstractItemModel& lines_;
    std::vector<HeaderField> fields_;
    std::vector<int> order_;
    LinesChanged linesChanged_;
};

}  // namespace plovik
