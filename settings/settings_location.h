#pragma once

#include <string>
#include <string_view>

namespace plovik {

// The settings file beside a program: its path with the extension of the file name replaced by
// ".ini", or ".ini" appended when the name has none. A leading dot does not start an extension.
std::string settingsPathFor(std::string_view executablePath);

// Where the settings of a program at `executablePath` live. Beside it when the file exists there
// or this user may write in its folder, so a portable copy keeps its own file; otherwise (an
// installed program, in a folder only root may write) "Plovik.ini" in `userConfigFolder`, which
// is created here so that the save at close can write the file.
std::string chooseSettingsPath(std::string_view executablePath,
                               const std::string& userConfigFolder);

// The settings file of the running program.
std::string settingsPath(const std::string& userConfigFolder);

}  // namespace plovik
