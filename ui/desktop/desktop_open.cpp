/*
 * Opens URLs on the desktop unless tests have set an answer, which is held in one function-local
 * static shared by both functions.
 */
#include "ui/desktop/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace plovik {
namespace {

std::function<bool(const QUrl&)>& answerSeam() {
    static std::function<bool(const QUrl&)> answer;
    return answer;
}

}  // namespace

bool openOnDesktop(const QUrl& url) {
    // An empty function means no answer is set.
    if (answerSeam()) {
        return answerSeam()(url);
    }
    return QDesktopServices::openUrl(url);
}

void setDesktopOpenAnswer(std::function<bool(const QUrl&)> open) {
    answerSeam() = std::move(open);
}

}  // namespace plovik
