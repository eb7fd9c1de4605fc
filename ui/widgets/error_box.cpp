/*
 * Shows the program's modal error box, titled with the executable's name, and lets tests take each
 * built box through a stored callback instead of running it.
 */
#include "ui/widgets/error_box.h"

#include <QMessageBox>
#include <utility>

#include "platform/executable_path.h"
#include "platform/io_error.h"
#include "text/display_name.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

std::function<void(QMessageBox&)>& answerSeam() {
    static std::function<void(QMessageBox&)> answer;
    return answer;
}

}  // namespace

void showErrorBox(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Critical,
                    QString::fromStdString(errorBoxTitle(displayName(executablePath()))),
                    QString::fromStdString(shownMessage(message)), QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (answerSeam()) {
        answerSeam()(box);
    } else {
        box.exec();
    }
}

std::string errorBoxTitle(std::string_view executablePath) {
    // With no '/', rfind's npos plus one wraps to 0 and the whole path is the name;
    // "/bin/PLOVIK.EXE" is cut to "PLOVIK", then lowered after its first letter to "Plovik".
    std::string_view name = executablePath.substr(executablePath.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = sjis::asciiLower(title[i]);
    }
    return title;
}

void setErrorBoxAnswer(std::function<void(QMessageBox&)> answer) {
    answerSeam() = std::move(answer);
}

}  // namespace plovik
