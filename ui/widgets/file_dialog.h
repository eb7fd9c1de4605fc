#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;

namespace plovik {

// Runs the file dialog and gives the file chosen, none when it was cancelled.
std::optional<QString> chooseFile(QFileDialog& dialog);

// For tests, which must never block: while set, each dialog is handed to `answer` fully built in
// place of being run, and `answer` gives the file chosen or none for Cancel.
void setFileDialogAnswer(std::function<std::optional<QString>(QFileDialog&)> answer);

}  // namespace plovik
