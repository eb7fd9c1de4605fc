#include "ui/plovik_windows.h"

namespace plovik {

PlovikWindows::PlovikWindows(const std::string& settingsPath)
    : Form1(settingsPath), Form5(settingsPath) {
    Form1.attach(Form2, Form4, Form5, Form6);
}

}  // namespace plovik
