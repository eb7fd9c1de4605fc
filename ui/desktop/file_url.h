#pragma once

#include <QUrl>
#include <string>

namespace plovik {

// The file:// URL of `path`, built from the path's own bytes, so that a name that is not UTF-8
// still names its file.
QUrl fileUrl(const std::string& path);

}  // namespace plovik
