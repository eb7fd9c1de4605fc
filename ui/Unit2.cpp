/*
 * Builds the working-list widget, which owns a list box, and refills that box from a list of names
 * so it shows only the latest names.
 */
#include "ui/Unit2.h"

#include "ui/name_items.h"

namespace plovik {

TForm2::TForm2() : ListBox1(new QListWidget(this)) {
    setObjectName(QStringLiteral("Form2"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
}

void TForm2::setWorkingList(const std::vector<std::string>& names) {
    ListBox1->clear();
    addNameItems(*ListBox1, names);
}

}  // namespace plovik
