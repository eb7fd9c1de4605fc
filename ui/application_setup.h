#pragma once

class QApplication;

namespace plovik {

// Prepares the application object before any window exists: its name, the program's icon, and
// Qt's own texts (file dialog, edit box menu, standard buttons) in Japanese whatever the locale,
// so that they match the captions. False when Qt's Japanese translations are not installed; the
// texts then stay in English.
bool setUpApplication(QApplication& application);

}  // namespace plovik
