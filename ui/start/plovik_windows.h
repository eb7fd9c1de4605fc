#pragma once

#include <string>

#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit4.h"
#include "ui/windows/Unit5.h"
#include "ui/windows/Unit6.h"

namespace plovik {

// Every window of the program, created once and hidden. The main window is built last, since it
// works with all the others; the creation handlers then run in the program's order of creation: the
// main window's first (it loads its settings), then the player options window's (it loads the
// options). The main window shows `startFolder` when it is given, the stored folder otherwise.
struct PlovikWindows {
    explicit PlovikWindows(const std::string& settingsPath, const std::string& startFolder = {});

    TForm2 Form2;
    TForm4 Form4;
    TForm5 Form5;
    TForm6 Form6;
    TForm1 Form1;
};

}  // namespace plovik
