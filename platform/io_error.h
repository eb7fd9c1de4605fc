#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace plovik {

// A failed file operation: the code in the numbering the user's messages are known by, and the
// text the error box shows.
struct IoError {
    int code = 0;
    std::string message;  // UTF-8
    // What it befell, where the step that failed knows it (a search names the file by its path
    // relative to the searched folder); no part of what the error box shows.
    std::string path = {};
    // The system's error number it came from, 0 when none did; the command line words its reason
    // from this, in the user's language.
    int errorNumber = 0;

    // The same failure, wherever it befell.
    bool operator==(const IoError& other) const {
        return code == other.code && message == other.message;
    }
};

// Maps a system error number onto the input/output error the user sees.
IoError ioErrorFromErrno(int errorNumber);
// The system error number that a failure caught as an exception stands for: ENOMEM for no
// memory, a system error's own number, EIO for anything else.
int errorNumberOf(const std::exception_ptr& failure);
// That failure as the user is told it.
IoError ioErrorOf(const std::exception_ptr& failure);

// A message as the user is shown it, in the error box or on standard error: a full stop is added
// unless the message already ends in a character whose code is not above that of the full stop,
// such as ")" or ".".
std::string shownMessage(std::string_view message);

}  // namespace plovik
