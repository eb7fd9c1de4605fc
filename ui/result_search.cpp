#include "ui/result_search.h"

#include <QListWidgetItem>

namespace plovik {
namespace {

// Beside the name's bytes, which name_items keeps in Qt::UserRole.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kFieldsRole = Qt::UserRole + 2;

}  // namespace

void rememberSearch(QListWidgetItem& item, const std::optional<std::string>& key, FieldSet fields) {
    // A key that Shift-JIS cannot hold matched nothing: it stays an empty QVariant.
    item.setData(kKeyRole, key ? QVariant(QByteArray::fromStdString(*key)) : QVariant());
    item.setData(kFieldsRole, QVariant::fromValue(static_cast<qulonglong>(fields.to_ullong())));
}

std::optional<std::string> searchedKey(const QListWidgetItem& item) {
    const QVariant key = item.data(kKeyRole);
    if (!key.isValid()) {
        return std::nullopt;
    }
    return key.toByteArray().toStdString();
}

FieldSet searchedFields(const QListWidgetItem& item) {
    const QVariant fields = item.data(kFieldsRole);
    return fields.isValid() ? FieldSet(fields.toULongLong()) : FieldSet().set();
}

}  // namespace plovik
