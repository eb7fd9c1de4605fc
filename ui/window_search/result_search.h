#pragma once

#include <optional>
#include <string>

#include "search/request/header_field.h"

class QListWidgetItem;

namespace plovik {

// Keeps on a result's line the key and fields with which the search run read its file, so that
// its tooltip can later show which field matched.
void rememberSearch(QListWidgetItem& item, const std::optional<std::string>& key, FieldSet fields);

// What `rememberSearch` kept: no key and every field for a line it never saw.
std::optional<std::string> searchedKey(const QListWidgetItem& item);
FieldSet searchedFields(const QListWidgetItem& item);

}  // namespace plovik
