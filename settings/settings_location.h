#pragma once

#include <string>
#include <string_view>

namespace plovik {

// The settings file beside a program: its path with the extension of the file name replaced by
// ".ini", or ".ini" appended when the name has none. A leading dot does not start an extension.
std::string settingsPathFor(std::string_view executablePath);

// Whether a program whose real path is `executablePath` is an installed copy: its folder is
// "/usr" or lies below it ("/usr/bin", "/usr/local/bin"), or is `installedBinFolder`, the
// programs' folder of the prefix the build was configured with. No one's settings belong there.
bool isInstalledProgram(std::string_view executablePath, std::string_view installedBinFolder);

// Where the settings of a program at `executablePath` live. An installed program always uses
// "Plovik.ini" in `userConfigFolder`, root's too, and never looks beside itself, so a file left
// there by an earlier version is ignored. Another copy keeps its file beside it when the file
// exists there or this user may write in its folder, and otherwise uses `userConfigFolder` too.
// That folder is created here so that the save at close can write the file.
std::string chooseSettingsPath(std::string_view executablePath, bool installed,
                               const std::string& userConfigFolder);

// The settings file of the running program.
std::string settingsPath(const std::string& userConfigFolder);

}  // namespace plovik
