/*
 * Keeps each name's raw bytes in Qt::UserRole of its list line beside the shown text, so names
 * read back byte for byte whatever nameText shows.
 */
#include "ui/name_items.h"

#include <QListWidget>

#include "ui/name_text.h"

namespace plovik {

void addNameItem(QListWidget& list, const std::string& name) {
    const QByteArray bytes = QByteArray::fromStdString(name);
    // Giving the list as parent appends the item at the end, and the list owns it.
    auto* item = new QListWidgetItem(nameText(name), &list);
    item->setData(Qt::UserRole, bytes);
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
