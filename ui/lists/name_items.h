#pragma once

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace plovik {

// List lines that stand for file or folder names: each keeps the name's own bytes, which the
// program passes on unchanged, and shows them as nameText() does.
// A line not yet in a list: whatever else it is to hold is best set before it joins one.
QListWidgetItem* newNameItem(const std::string& name);
// All at once: a long list of names, such as the results put back, goes in by one insertion.
void addNameItems(QListWidget& list, const std::vector<std::string>& names);
std::vector<std::string> itemNames(const QListWidget& list);
std::string itemName(const QListWidget& list, int row);

// The row of the selected line, -1 when none is selected.
int selectedRow(const QListWidget& list);

}  // namespace plovik
