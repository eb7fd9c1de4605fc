/*
 * Shows an application-modal critical box titled after the running executable. When an answer has
 * been set, the box is handed to that answer instead of being run with exec.
 */
#include "ui/error_box.h"

#include <QMessageBox>
#include <utility>

#include "platform/error_box_text.h"
#include "platform/executable_path.h"
#include "text/display_name.h"

namespace plovik {
namespace {

// This is a function-local static, shared by every call and empty until setErrorBoxAnswer fills
// it.
std::function<void(QMessageBox&)>& answerSeam() {
    static std::function<void(QMessageBox&)> answer;
    return answer;
}

}  // namespace

void showErrorBox(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Critical,
                    QString::fromStdString(errorBoxTitle(displayName(executablePath()))),
                    QString::fromStdString(errorBoxText(message)), QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (answerSeam()) {
        answerSeam()(box);
    } else {
        box.exec();
    }
}

// Setting an empty function brings back exec.
void setErrorBoxAnswer(std::function<void(QMessageBox&)> answer) {
    answerSeam() = std::move(answer);
}

}  // namespace plovik
