#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "settings/result_columns_settings.h"
#include "ui/lists/header_tool_tips.h"
#include "ui/lists/list_context_menu.h"
#include "ui/lists/listed_file.h"

class QListWidget;
class QMenu;
class QTableView;

namespace plovik {

class ResultSorter;
class ResultTableModel;

// The result list shown as a table of its files' header fields, in the list's place: the list
// keeps the results and their order, and the table follows it. A right-click on the column
// header chooses the fields; a column is dragged to another place and made wider or narrower.
// Each row is a line of the list, with the list's tooltip, copy, drag and context menu, and the
// window's launch and step back; the list's line follows the row selected.
class ResultTable : public QObject {
  public:
    // `fileAt` gives the file of a line of the list; `actions` act on the list's selected line;
    // `library` is where the tooltips look for values kept by searches.
    ResultTable(QListWidget& results, const ListedFileAt& fileAt, const ListMenuActions& actions,
                const HeaderToolTips::LibraryInUse& library);
    ~ResultTable() override;

    ResultTable(const ResultTable&) = delete;
    ResultTable& operator=(const ResultTable&) = delete;

    // Shown, the table takes the list's place; hidden, the list is as it always was.
    void setShown(bool shown);
    bool isShown() const;

    void apply(const ResultColumnsSettings& settings);
    ResultColumnsSettings settings() const;

    QTableView& view() { return *view_; }

  private:
    class View;

    void addExtras(const ListedFileAt& fileAt, const ListMenuActions& actions,
                   const HeaderToolTips::LibraryInUse& library);
    void setUpHeader();
    void popUpFieldMenu(const QPoint& at);
    void toggleField(HeaderField field, bool shown);
    std::vector<HeaderField> shownFields() const;
    std::vector<int> shownWidths() const;
    void showFields(const std::vector<HeaderField>& fields, const std::vector<int>& widths);
    void keepNameFirst();
    void followSelection();
    void headerClicked(int section);
    void showSort();
    void showSortIndicator();
    void linesChanged(bool replaced);
    void sortLines();
    void sorted(std::vector<int> order);
    int columnNumber(int section) const;
    int sectionOf(int columnNumber) const;

    QListWidget& results_;
    QTableView* view_;
    ResultTableModel* model_;
    QMenu* fieldMenu_;
    bool movingName_ = false;
    std::optional<ResultColumnsSettings::Sort> sort_;
    std::unique_ptr<ResultSorter> sorter_;
    bool sortAgain_ = false;  // lines came while the sort went on
};

}  // namespace plovik
