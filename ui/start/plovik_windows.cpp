/*
 * Runs the main window's creation handler with the start folder, then Form5's, once every member
 * window has been built.
 */
#include "ui/start/plovik_windows.h"

namespace plovik {

PlovikWindows::PlovikWindows(const std::string& settingsPath, const std::string& startFolder)
    : Form5(settingsPath), Form1(settingsPath, {Form4, Form5, Form6}) {
    Form1.FormCreate(startFolder);
    Form5.FormCreate();
}

}  // namespace plovik
