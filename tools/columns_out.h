#pragma once

#include <string>
#include <vector>

#include "search/request/header_field.h"

namespace plovik {

class FirstValues;

// What --columns adds to a hit's line: for each of `columns`, a tab and the field's first value
// in UTF-8 (empty when the file has none), a tab, carriage return or line feed in it written as
// a space, so that the values stay one record of separate columns.
std::string columnsOut(const FirstValues& values, const std::vector<HeaderField>& columns);

}  // namespace plovik
