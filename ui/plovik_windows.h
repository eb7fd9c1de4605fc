#pragma once

#include <string>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"

namespace plovik {

// Every window of the program, created once and hidden, in the order of the members: the main
// window first (it loads its settings), the player options window after it (it loads the
// options).
struct PlovikWindows {
    explicit PlovikWindows(const std::string& settingsPath);

    TForm1 Form1;
    TForm2 Form2;
    TForm4 Form4;
    TForm5 Form5;
    TForm6 Form6;
};

}  // namespace plovik
