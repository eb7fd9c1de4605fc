#include "tools/find_messages.h"

namespace plovik {

std::string errorLine(std::string_view subject, std::string_view reason) {
    return std::string("plovik-find: ").append(subject).append(": ").append(reason).append("\n");
}

std::string ioErrorLine(std::string_view path, const IoError& error) {
    return errorLine(path, shownMessage(error.message));
}

std::string usageErrorLines(std::string_view error) {
    return "plovik-find: " + std::string(error) +
           "\nTry 'plovik-find --help' for more information.\n";
}

std::string versionLine() {
    return "plovik-find " PLOVIK_VERSION "\n";
}

}  // namespace plovik
