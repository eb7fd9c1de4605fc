/*
 * Shows the result list as a QTableView in the list's place, its rows read through a
 * ResultTableModel that follows the list. Header clicks, the field menu and apply change sort_ and
 * the shown fields; showSort and showSortIndicator then set the header's arrow and ask the
 * ResultSorter for an order, whose answer reaches sorted and becomes the model's order. When the
 * list gains or loses lines, linesChanged sorts again, or marks sortAgain_ while a sort runs. The
 * table's selection is copied to the list's current line.
 */
#include "ui/lists/result_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTableView>

#include "ui/lists/header_tool_tips.h"
#include "ui/lists/name_list_transfer.h"
#include "ui/lists/result_sort.h"
#include "ui/lists/result_table_model.h"
#include "ui/lists/result_values.h"
#include "ui/lists/view_rows.h"
#include "ui/widgets/window_font.h"

namespace plovik {
namespace {

// Each row 12 pixels high and fixed; the header's minimum is lowered to 1 before this height is
// set.
constexpr int kRowHeight = 12;
constexpr int kNameWidth = 150;
constexpr int kFieldWidth = 100;

// Fields are numbered from 1, leaving 0 for the name column: the field at index 0 is number 1.
int fieldNumber(HeaderField field) {
    return static_cast<int>(fieldIndex(field)) + 1;
}

}  // namespace

// The launch and the step back keep the list's keys; a name's first letters find it in the
// first column, whichever cell was clicked last.
class ResultTable::View : public QTableView {
  public:
    View(QWidget* parent, ListMenuActions actions)
        : QTableView(parent), actions_(std::move(actions)) {}

    void keyboardSearch(const QString& search) override {
        const QModelIndex current = currentIndex();
        // The keyboard search looks in the current cell's column; moving the current cell to
        // column 0 without touching the selection makes it match names.
        if (current.isValid() && current.column() != 0) {
            selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                              QItemSelectionModel::NoUpdate);
        }
        QTableView::keyboardSearch(search);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter launch instead of moving the current cell; plain Backspace or the
        // platform's Back key steps back; every other key is the table's own.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            actions_.open();
        } else if (event->matches(QKeySequence::Back) ||
                   (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier)) {
            actions_.stepBack();
        } else {
            QTableView::keyPressEvent(event);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The table handles the click first, and open then acts on the list's line that the row's
        // selection set.
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) {
            actions_.open();
        }
    }

  private:
    ListMenuActions actions_;
};

// The model is parented to this object and the field menu to the view; sorter_ is owned here, so
// no answer reaches sorted after the table is gone.
ResultTable::ResultTable(QListWidget& results, const ListedFileAt& fileAt,
                         const ListMenuActions& actions,
                         const HeaderToolTips::LibraryInUse& library)
    : QObject(&results),
      results_(results),
      view_(new View(results.parentWidget(), actions)),
      model_(new ResultTableModel(results, this)),
      fieldMenu_(new QMenu(view_)),
      sorter_(std::make_unique<ResultSorter>(
          [this](std::vector<int> order) { sorted(std::move(order)); })) {
    view_->setObjectName(QStringLiteral("ResultTable"));
    // A sibling of the list in the same parent and on the same rectangle, so showing one and
    // hiding the other swaps them in place.
    view_->setGeometry(results.geometry());
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView& rows = *view_->verticalHeader();
    rows.hide();
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(kRowHeight);
    rows.setSectionResizeMode(QHeaderView::Fixed);
    view_->hide();
    // The table takes the list's place in the tab order.
    QWidget::setTabOrder(&results_, view_);
    setUpHeader();
    addExtras(fileAt, actions, library);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResultTable::followSelection);
    model_->onLinesChanged([this](bool replaced) { linesChanged(replaced); });
    // The defaults until saved settings are applied; the header and menu are set up first, as
    // apply uses both.
    apply(ResultColumnsSettings{});
}

ResultTable::~ResultTable() = default;

// A row stands for the list's line that it shows.
void ResultTable::addExtras(const ListedFileAt& fileAt, const ListMenuActions& actions,
                            const HeaderToolTips::LibraryInUse& library) {
    // A table row is mapped through the model's order before fileAt is asked, so a sorted row
    // gives its own line's file.
    const ListedFileAt rowFile = [this, fileAt](int row) { return fileAt(model_->resultRow(row)); };
    new HeaderToolTips(*view_, rowFile, library);
    // NameListTransfer parents itself to the view, which keeps it.
    const auto* transfer = new NameListTransfer(*view_, rowFile);
    new ListContextMenu(*view_, rowFile, *transfer, actions);
}

void ResultTable::setUpHeader() {
    QHeaderView& header = *view_->horizontalHeader();
    header.setSectionsMovable(true);
    header.setHighlightSections(false);
    header.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&header, &QHeaderView::customContextMenuRequested, this, &ResultTable::popUpFieldMenu);
    connect(&header, &QHeaderView::sectionMoved, this, &ResultTable::keepNameFirst);
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    connect(&header, &QHeaderView::sectionClicked, this, &ResultTable::headerClicked);
    fieldMenu_->setObjectName(QStringLiteral("ResultColumnsMenu"));
    fieldMenu_->setFont(windowFont());
    // One checkable entry per field in the fields' order, so entry i stands for field i;
    // popUpFieldMenu relies on that.
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
        const auto field = static_cast<HeaderField>(i);
        QAction* entry = fieldMenu_->addAction(QString::fromUtf8(fieldCaption(field)));
        entry->setCheckable(true);
        connect(entry, &QAction::toggled, this,
                [this, field](bool shown) { toggleField(field, shown); });
    }
}

void ResultTable::popUpFieldMenu(const QPoint& at) {
    const std::vector<HeaderField> shown = shownFields();
    const QList<QAction*> entries = fieldMenu_->actions();
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
        // The entries' toggled signals are blocked while they are set to what is shown, so setting
        // them adds or removes no column.
        const QSignalBlocker quiet(entries[static_cast<qsizetype>(i)]);
        entries[static_cast<qsizetype>(i)]->setChecked(
            std::find(shown.begin(), shown.end(), static_cast<HeaderField>(i)) != shown.end());
    }
    fieldMenu_->popup(view_->horizontalHeader()->mapToGlobal(at));
}

// A field chosen comes last; the others keep their places and widths.
void ResultTable::toggleField(HeaderField field, bool shown) {
    std::vector<HeaderField> fields = shownFields();
    std::vector<int> widths = shownWidths();
    const auto at = std::find(fields.begin(), fields.end(), field);
    if (shown && at == fields.end()) {
        fields.push_back(field);
    } else if (!shown && at != fields.end()) {
        // widths has the name column first, so the field at place k has its width at k+1: removing
        // the second of fields [a, b, c] erases widths[2].
        widths.erase(widths.begin() + 1 + (at - fields.begin()));
        fields.erase(at);
    }
    showFields(fields, widths);
    // A sort by the field just removed ends here, as showSortIndicator finds no column for it.
    showSortIndicator();
}

// In the columns' order on the screen.
std::vector<HeaderField> ResultTable::shownFields() const {
    const QHeaderView& header = *view_->horizontalHeader();
    std::vector<HeaderField> fields;
    // Place 0 holds the name, kept there by keepNameFirst; logical section n above 0 is the
    // model's field n-1.
    for (int place = 1; place < header.count(); ++place) {
        fields.push_back(
            model_->fields()[static_cast<std::size_t>(header.logicalIndex(place) - 1)]);
    }
    return fields;
}

std::vector<int> ResultTable::shownWidths() const {
    const QHeaderView& header = *view_->horizontalHeader();
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(header.count()));
    for (int place = 0; place < header.count(); ++place) {
        widths.push_back(header.sectionSize(header.logicalIndex(place)));
    }
    return widths;
}

// The columns start again in the order given, each as wide as given or by default.
void ResultTable::showFields(const std::vector<HeaderField>& fields,
                             const std::vector<int>& widths) {
    model_->setFields(fields);
    QHeaderView& header = *view_->horizontalHeader();
    for (int place = 0; place < header.count(); ++place) {
        const int logical = header.logicalIndex(place);
        // The header can keep earlier moves across the model's reset; each section goes back to
        // its own place, as the fields are already in screen order.
        if (logical != place) {
            header.moveSection(header.visualIndex(place), place);
        }
    }
    for (int column = 0; column < header.count(); ++column) {
        const auto given = static_cast<std::size_t>(column);
        // With widths [200, 80] and three fields, the name is 200 wide, the first field 80, the
        // other two 100.
        header.resizeSection(column, given < widths.size() ? widths[given]
                                     : column == 0         ? kNameWidth
                                                           : kFieldWidth);
    }
}

// The name stays the first column: a column dropped before it goes back behind it.
void ResultTable::keepNameFirst() {
    QHeaderView& header = *view_->horizontalHeader();
    // moveSection calls back here through sectionMoved; movingName_ keeps that nested call from
    // moving again.
    if (movingName_ || header.visualIndex(0) == 0) {
        return;
    }
    movingName_ = true;
    header.moveSection(header.visualIndex(0), 0);
    movingName_ = false;
}

// The list's line follows, so that what acts on the list's selection acts on the row.
void ResultTable::followSelection() {
    const int row = selectedViewRow(*view_);
    if (row < 0) {
        // With no row selected the list's line is unselected too.
        results_.clearSelection();
    } else {
        results_.setCurrentRow(model_->resultRow(row));
    }
}

// 0 for the name's column, else the number of the column's field.
int ResultTable::columnNumber(int section) const {
    // With fields [c, a] shown, section 2 gives a's number.
    return section == 0 ? 0 : fieldNumber(model_->fields()[static_cast<std::size_t>(section - 1)]);
}

// -1 when no column shows it.
int ResultTable::sectionOf(int columnNumber) const {
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (this->columnNumber(section) == columnNumber) {
            return section;
        }
    }
    return -1;
}

// Ascending, then descending, then the search's order again.
void ResultTable::headerClicked(int section) {
    const int clicked = columnNumber(section);
    if (!sort_ || sort_->column != clicked) {
        // A newly clicked column starts ascending.
        sort_ = ResultColumnsSettings::Sort{.column = clicked, .descending = false};
    } else if (!sort_->descending) {
        sort_->descending = true;
    } else {
        sort_.reset();
    }
    showSort();
}

// The lines sorted anew, or put back in the search's order.
void ResultTable::showSort() {
    showSortIndicator();
    // The answer of a sort still running is dropped, so an older order cannot come after this one.
    sorter_->drop();
    sortAgain_ = false;
    if (sort_) {
        sortLines();
    } else {
        // An empty order is the search's order.
        model_->setOrder({});
    }
}

// At the sorted column; a sort by a column no longer shown gives way to the search's order.
void ResultTable::showSortIndicator() {
    const int section = sort_ ? sectionOf(sort_->column) : -1;
    // With sort_ reset, the nested showSort comes back here with section -1, which takes the arrow
    // off the header, and the lines return to the search's order.
    if (sort_ && section < 0) {
        sort_.reset();
        showSort();
        return;
    }
    view_->horizontalHeader()->setSortIndicator(
        section, sort_ && sort_->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Lines that come while a sort goes on wait at the end for the next, once it is done.
void ResultTable::linesChanged(bool replaced) {
    if (!sort_) {
        return;
    }
    if (replaced) {
        // Replaced lines make a running sort's order useless, so it is dropped and the sort starts
        // afresh below.
        sorter_->drop();
        sortAgain_ = false;
    }
    if (sorter_->isSorting()) {
        sortAgain_ = true;
    } else if (model_->rowCount() > 0) {
        sortLines();
    }
}

// The cells are taken on the window's thread, as shared copies; the rest is the sorter's.
void ResultTable::sortLines() {
    // The cells are read from the list in its own order, so the answer numbers list lines, as the
    // model's order does.
    const QAbstractItemModel& lines = *results_.model();
    SortedColumn column;
    if (sort_->column == 0) {
        column.names.reserve(static_cast<std::size_t>(lines.rowCount()));
        for (int line = 0; line < lines.rowCount(); ++line) {
            // QString and QByteArray copies share their data, so taking the whole column costs
            // little and the sorting threads read it while the list goes on.
            column.names.push_back(lines.index(line, 0).data().toString());
        }
    } else {
        // Column number n stands for field n-1, the reverse of fieldNumber.
        column.field = static_cast<HeaderField>(sort_->column - 1);
        column.values.reserve(static_cast<std::size_t>(lines.rowCount()));
        for (int line = 0; line < lines.rowCount(); ++line) {
            column.values.push_back(packedValuesOf(lines.index(line, 0)));
        }
    }
    sorter_->sort(std::move(column), sort_->descending);
}

void ResultTable::sorted(std::vector<int> order) {
    // An order longer than the table came before lines went away and is dropped; a shorter one is
    // kept, setOrder putting the newer lines after it, and an empty one brings back the search's
    // order.
    if (sort_ && static_cast<int>(order.size()) <= model_->rowCount()) {
        model_->setOrder(std::move(order));
    }
    // Lines that came during the sort get their sort now; the mark is cleared before the new sort
    // starts.
    if (std::exchange(sortAgain_, false)) {
        sortLines();
    }
}

void ResultTable::setShown(bool shown) {
    if (shown == isShown()) {
        return;
    }
    // Focus moves with the swap only if the widget being hidden had it: the list when showing, the
    // table when hiding.
    const bool hadFocus = (shown ? static_cast<QWidget*>(&results_) : view_)->hasFocus();
    view_->setVisible(shown);
    results_.setVisible(!shown);
    if (hadFocus) {
        (shown ? static_cast<QWidget*>(view_) : &results_)->setFocus();
    }
}

bool ResultTable::isShown() const {
    return !view_->isHidden();
}

void ResultTable::apply(const ResultColumnsSettings& settings) {
    std::vector<HeaderField> fields;
    for (const int number : settings.fields) {
        // Saved numbers count fields from 1, so number 3 is field 2.
        fields.push_back(static_cast<HeaderField>(number - 1));
    }
    showFields(fields, settings.widths);
    sort_ = settings.sort;
    // A saved sort by a column not among the fields just shown is dropped by showSortIndicator.
    showSort();
    setShown(settings.show);
}

ResultColumnsSettings ResultTable::settings() const {
    ResultColumnsSettings settings;
    settings.show = isShown();
    // Only the fields shown go into the settings, none of their own.
    settings.fields.clear();
    for (const HeaderField field : shownFields()) {
        settings.fields.push_back(fieldNumber(field));
    }
    settings.widths = shownWidths();
    settings.sort = sort_;
    return settings;
}

}  // namespace plovik
