#include "ui/window_search/result_search.h"

#include <QListWidgetItem>

namespace plovik {
namespace {

// Well clear of the roles from Qt::UserRole on, where name_items keeps a line's name.
constexpr int kKeyRole = Qt::UserRole + 0x100;
constexpr int kFieldsRole = kKeyRole + 1;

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
