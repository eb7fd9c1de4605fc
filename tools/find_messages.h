#pragma once

#include <string>
#include <string_view>

#include "platform/io_error.h"

namespace plovik {

// plovik-find's lines on standard error, as GNU programs write theirs: the program's name, what
// the line is about (an argument, a file, a folder) and why.
std::string errorLine(std::string_view subject, std::string_view reason);

// A file or folder at `path` that could not be read, with the message as the error box words it.
std::string ioErrorLine(std::string_view path, const IoError& error);

// A usage error, then where to read how the command line goes.
std::string usageErrorLines(std::string_view error);

// What `plovik-find --version` prints: the name and the version, one line.
std::string versionLine();

}  // namespace plovik
