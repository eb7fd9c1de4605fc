#pragma once

#include <string>
#include <string_view>

namespace plovik {

struct IoError;

// plovik-find's lines on standard error, as GNU programs write theirs: the program's name, what
// the line is about (an argument, a file, a folder) and why.
std::string errorLine(std::string_view subject, std::string_view reason);

// A file or folder at `path` that could not be read, with the reason as the C library words it in
// the user's language (the error box's own words for an error that no system call gave).
std::string ioErrorLine(std::string_view path, const IoError& error);

// Standard output could not be written, for the reason the system's `errorNumber` gives.
std::string writeErrorLine(int errorNumber);

// A usage error, then where to read how the command line goes.
std::string usageErrorLines(std::string_view error);

// What `plovik-find --version` prints.
std::string versionLines();

}  // namespace plovik
