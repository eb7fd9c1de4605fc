/*
 * Runs a file dialog and returns its first selected file, or lets a stored test callback answer in
 * its place.
 */
#include "ui/widgets/file_dialog.h"

#include <QFileDialog>
#include <utility>

namespace plovik {
namespace {

std::function<std::optional<QString>(QFileDialog&)>& answerSeam() {
    static std::function<std::optional<QString>(QFileDialog&)> answer;
    return answer;
}

}  // namespace

std::optional<QString> chooseFile(QFileDialog& dialog) {
    if (answerSeam()) {
        return answerSeam()(dialog);
    }
    // A rejected dialog and an accepted one with no selection both count as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

void setFileDialogAnswer(std::function<std::optional<QString>(QFileDialog&)> answer) {
    answerSeam() = std::move(answer);
}

}  // namespace plovik
