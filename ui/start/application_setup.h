#pragma once

#include <string>

class QApplication;

namespace plovik {

// Prepares the application object before any window exists: its names, the program's icon, and
// Qt's own texts (file dialog, edit box menu, standard buttons) in Japanese whatever the locale,
// so that they match the captions. The application's name and its desktop file name are the id
// of the menu entry, so that a dock or a task bar finds the entry of a running window by its
// class (X11) or its application id (Wayland). False when Qt's Japanese translations are not
// installed; the texts then stay in English.
bool setUpApplication(QApplication& application);

// The user's folder for the settings, "$XDG_CONFIG_HOME/Plovik" (as the file system spells it),
// or "~/.config/Plovik" when XDG_CONFIG_HOME is unset, empty or not an absolute path.
std::string userConfigFolder();

}  // namespace plovik
