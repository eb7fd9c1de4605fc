#pragma once

#include <optional>
#include <string>

#include "search/values/matched_value.h"

namespace plovik {

// A line of --fields-out: the hit's name, a tab, the name of the field whose value matched, a tab
// and that value in UTF-8. A backslash, tab, line feed or carriage return in the value is written
// as \\, \t, \n or \r, so that every hit stays one line. A hit listed without reading its file
// (an empty key) has both left empty.
std::string fieldsOutLine(const std::string& name, const std::optional<MatchedValue>& match);

}  // namespace plovik
