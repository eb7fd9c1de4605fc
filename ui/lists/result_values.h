#pragma once

#include <QByteArray>
#include <QString>

#include "search/values/first_values.h"

class QListWidgetItem;
class QModelIndex;

namespace plovik {

// Keeps on a result's line the first values of its file's fields, as the search found them.
void rememberValues(QListWidgetItem& item, const FirstValues& values);
// What `rememberValues` kept; none for a line it never saw.
FirstValues rememberedValues(const QListWidgetItem& item);

// The kept values of the result list's `line`, as its model holds them.
QByteArray packedValuesOf(const QModelIndex& line);

// A field's value as a cell of one line shows it: its line breaks and tabs as spaces. `packed`
// are a line's kept values.
QString valueText(const QByteArray& packed, HeaderField field);

}  // namespace plovik
