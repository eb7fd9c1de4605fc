#pragma once

#include <string>
#include <string_view>

namespace plovik {

// The settings file beside a program: its path with the extension of the file name replaced by
// ".ini", or ".ini" appended when the name has none. A leading dot does not start an extension.
std::string settingsPathFor(std::string_view executablePath);

// The settings file of the running program.
std::string settingsPath();

}  // namespace plovik
