#pragma once

#include <string>

namespace plovik {

// A failed file operation: the code in the numbering the user's messages are known by, and the
// text the error box shows.
struct IoError {
    int code = 0;
    std::string message;  // UTF-8

    bool operator==(const IoError&) const = default;
};

// Maps a system error number onto the input/output error the user sees.
IoError ioErrorFromErrno(int errorNumber);

}  // namespace plovik
