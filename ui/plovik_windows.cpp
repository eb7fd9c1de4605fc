/*
 * Runs the creation handlers of Form1 and then Form5 once the constructor's members exist.
 */
#include "ui/plovik_windows.h"

namespace plovik {

PlovikWindows::PlovikWindows(const std::string& settingsPath)
    : Form5(settingsPath), Form1(settingsPath, {Form4, Form5, Form6}) {
    Form1.FormCreate();
    Form5.FormCreate();
}

}  // namespace plovik
