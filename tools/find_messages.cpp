/*
 * Builds the text of plovik-find's messages on standard error, each ended by a line break.
 * ioErrorLine and writeErrorLine go through errorLine, so each of those lines starts with
 * "plovik-find: ".
 */
#include "tools/find_messages.h"

#include "platform/io_error.h"
#include "platform/system_error_text.h"
#include "text/version_text.h"

namespace plovik {

std::string errorLine(std::string_view subject, std::string_view reason) {
    return std::string("plovik-find: ").append(subject).append(": ").append(reason).append("\n");
}

std::string ioErrorLine(std::string_view path, const IoError& error) {
    // An errorNumber of 0 means no system call failed, so the error's own message is shown
    // instead.
    return errorLine(path, error.errorNumber != 0 ? systemErrorText(error.errorNumber)
                                                  : shownMessage(error.message));
}

std::string writeErrorLine(int errorNumber) {
    return errorLine("write error", systemErrorText(errorNumber));
}

std::string usageErrorLines(std::string_view error) {
    return "plovik-find: " + std::string(error) +
           "\nTry 'plovik-find --help' for more information.\n";
}

std::string versionLines() {
    return versionText("plovik-find");
}

}  // namespace plovik
