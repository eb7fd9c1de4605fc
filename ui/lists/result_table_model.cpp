/*
 * Shows each line of the result list as a row of its name and chosen header fields, reading the
 * list's model whenever a cell is asked for and keeping no cells of its own. order_ maps table
 * rows to list lines, empty meaning the list's order. follow turns the list's signals into the
 * table's: insertions stay insertions, at the end when sorted, other changes of shape become a
 * reset that clears the order, and any data change covers the whole table. linesChanged_ hears of
 * each insertion or reset, so the table can sort again.
 */
#include "ui/lists/result_table_model.h"

#include <QListWidget>

#include "ui/lists/result_values.h"

namespace plovik {

ResultTableModel::ResultTableModel(const QListWidget& results, QObject* parent)
    : QAbstractTableModel(parent), lines_(*results.model()) {
    follow(lines_);
}

// The result list only adds lines at its end, or is emptied or filled anew; any other change
// starts the table afresh.
void ResultTableModel::follow(const QAbstractItemModel& list) {
    connect(&list, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& /*parent*/, int first, int last) {
                // With an order of 10 rows, 3 lines put in anywhere become rows 10 to 12; with
                // none, they stand where the list puts them.
                const int at = order_.empty() ? first : rowCount();
                beginInsertRows({}, at, at + last - first);
            });
    connect(
        &list, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex& /*parent*/, int first, int last) { linesAdded(first, last); });
    const auto aboutToReplace = [this] { beginResetModel(); };
    const auto replaced = [this] { linesReplaced(); };
    connect(&list, &QAbstractItemModel::modelAboutToBeReset, this, aboutToReplace);
    connect(&list, &QAbstractItemModel::modelReset, this, replaced);
    connect(&list, &QAbstractItemModel::layoutAboutToBeChanged, this, aboutToReplace);
    connect(&list, &QAbstractItemModel::layoutChanged, this, replaced);
    connect(&list, &QAbstractItemModel::rowsAboutToBeRemoved, this, aboutToReplace);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, replaced);
    connect(&list, &QAbstractItemModel::dataChanged, this,
            [this] { Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); });
}

// In an order of its own, the lines come at the end; lines put between others renumber those
// after them.
void ResultTableModel::linesAdded(int first, int last) {
    if (!order_.empty()) {
        const int added = last - first + 1;
        for (int& row : order_) {
            row += row >= first ? added : 0;
        }
        for (int row = first; row <= last; ++row) {
            order_.push_back(row);
        }
    }
    // Ends the insertion begun in rowsAboutToBeInserted, with the same count of rows.
    endInsertRows();
    tellLinesChanged(false);
}

void ResultTableModel::linesReplaced() {
    order_.clear();
    // Ends the reset that the list's about-to signal began.
    endResetModel();
    tellLinesChanged(true);
}

void ResultTableModel::tellLinesChanged(bool replaced) {
    if (linesChanged_) {
        linesChanged_(replaced);
    }
}

void ResultTableModel::setFields(std::vector<HeaderField> fields) {
    beginResetModel();
    fields_ = std::move(fields);
    // A reset, as the count and meaning of the columns change.
    endResetModel();
}

int ResultTableModel::resultRow(int row) const {
    return order_.empty() ? row : order_[static_cast<std::size_t>(row)];
}

void ResultTableModel::setOrder(std::vector<int> order) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> linesBefore;
    linesBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& old : before) {
        // Each persistent index, such as the selection's, is kept by the list line it shows, taken
        // before order_ changes.
        linesBefore.push_back(resultRow(old.row()));
    }
    order_ = std::move(order);
    // The order given covers the lines there when it was asked; newer lines follow in the list's
    // order: [1, 0] over 4 lines becomes [1, 0, 2, 3].
    for (int line = static_cast<int>(order_.size()); !order_.empty() && line < rowCount(); ++line) {
        order_.push_back(line);
    }
    std::vector<int> rowOf(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        rowOf[static_cast<std::size_t>(resultRow(row))] = row;
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        after.append(
            index(rowOf[static_cast<std::size_t>(linesBefore[static_cast<std::size_t>(i)])],
                  before[i].column()));
    }
    // The selection and current cell stay on their lines, now at the rows the order gives them.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ResultTableModel::text(int resultRow, int column) const {
    const QModelIndex line = lines_.index(resultRow, 0);
    // Every cell reads the list's line: column 0 its shown text, the others a field of the values
    // packed in it.
    return column == 0
               ? line.data().toString()
               : valueText(packedValuesOf(line), fields_[static_cast<std::size_t>(column - 1)]);
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_.rowCount();
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size()) + 1;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return text(resultRow(index.row()), index.column());
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Only the horizontal header's captions are this model's own.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return QStringLiteral("ファイル名");
    }
    return QString::fromUtf8(fieldCaption(fields_[static_cast<std::size_t>(section - 1)]));
}

}  // namespace plovik
