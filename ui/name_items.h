#pragma once

#include <string>
#include <vector>

class QListWidget;

namespace plovik {

// List lines that stand for file or folder names: each keeps the name's own bytes, which the
// program passes on unchanged, and shows them as nameText() does.
void addNameItem(QListWidget& list, const std::string& name);
std::vector<std::string> itemNames(const QListWidget& list);
std::string itemName(const QListWidget& list, int row);

// The row of the selected line, -1 when none is selected.
int selectedRow(const QListWidget& list);

}  // namespace plovik
