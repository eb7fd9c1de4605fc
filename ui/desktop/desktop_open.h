#pragma once

#include <functional>

class QUrl;

namespace plovik {

// Opens `url` the desktop's standard way, a folder in its file manager. False when the desktop
// has nothing to open it with.
bool openOnDesktop(const QUrl& url);

// For tests, which must not start the desktop's programs: while set, each URL is handed to
// `open` in place of the desktop, and `open` tells whether it was opened.
void setDesktopOpenAnswer(std::function<bool(const QUrl&)> open);

}  // namespace plovik
