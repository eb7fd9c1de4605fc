#include "ui/lists/result_values.h"

#include <QListWidgetItem>
#include <QModelIndex>

#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

// Clear of the roles of name_items and result_search.
constexpr int kValuesRole = Qt::UserRole + 0x200;

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

// A line without values keeps nothing: a list of names alone costs no more than its names.
void rememberValues(QListWidgetItem& item, const FirstValues& values) {
    if (!values.empty()) {
        item.setData(kValuesRole, QByteArray::fromStdString(values.packed()));
    }
}

FirstValues rememberedValues(const QListWidgetItem& item) {
    return FirstValues::fromPacked(std::string(viewOf(item.data(kValuesRole).toByteArray())));
}

QByteArray packedValuesOf(const QModelIndex& line) {
    return line.data(kValuesRole).toByteArray();
}

QString valueText(const QByteArray& packed, HeaderField field) {
    QString text =
        QString::fromStdString(sjis::toUtf8(FirstValues::valueIn(viewOf(packed), field)));
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            c = u' ';
        }
    }
    return text;
}

}  // namespace plovik
