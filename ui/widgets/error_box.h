#pragma once

#include <functional>
#include <string>
#include <string_view>

class QMessageBox;
class QWidget;

namespace plovik {

// The standard error box: the stop icon, an OK button, the executable's name as title and the
// message with its full stop. Application modal: the other windows take no input until OK.
void showErrorBox(QWidget* parent, const std::string& message);  // message in UTF-8

// The error box title: the executable's file name cut at its first dot, its first character
// unchanged and every later one in lower case.
std::string errorBoxTitle(std::string_view executablePath);

// For tests, which must never block: while set, each box is handed to `answer` fully built in
// place of being run.
void setErrorBoxAnswer(std::function<void(QMessageBox&)> answer);

}  // namespace plovik
