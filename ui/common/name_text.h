#pragma once

#include <QString>
#include <string_view>

namespace plovik {

// The text that shows a file or folder name, or a path, given as the file system's bytes: UTF-8
// as it stands, any other name decoded as Shift-JIS. Every place that shows a name uses it.
QString nameText(std::string_view name);

}  // namespace plovik
