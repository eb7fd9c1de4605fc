#include "ui/lists/name_items.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "ui/common/name_text.h"

namespace plovik {

namespace {

void keepName(QListWidgetItem& item, const std::string& name) {
    item.setData(Qt::UserRole, QByteArray::fromStdString(name));
}

}  // namespace

// The item gets its name before it joins the list: a change to an item of the list makes the
// list lay all its lines out again, which over a long list costs more than the insertion.
QListWidgetItem* newNameItem(const std::string& name) {
    auto* item = new QListWidgetItem(nameText(name));
    keepName(*item, name);
    return item;
}

// The kept names are not shown, so the views need not hear of them.
void addNameItems(QListWidget& list, const std::vector<std::string>& names) {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        shown.append(nameText(name));
    }
    const int first = list.count();
    list.addItems(shown);
    const QSignalBlocker quiet(list.model());
    for (std::size_t i = 0; i < names.size(); ++i) {
        keepName(*list.item(first + static_cast<int>(i)), names[i]);
    }
}

std::string itemName(const QListWidget& list, int row) {
    return list.item(row)->data(Qt::UserRole).toByteArray().toStdString();
}

std::vector<std::string> itemNames(const QListWidget& list) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) {
        names.push_back(itemName(list, row));
    }
    return names;
}

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

}  // namespace plovik
