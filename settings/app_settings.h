#pragma once

#include <string>
#include <vector>

#include "platform/result.h"
#include "player/player_options.h"
#include "settings/result_columns_settings.h"

namespace plovik {

// The main window's outer bounds in screen pixels; the defaults are those of a first start.
struct WindowBounds {
    int left = 193;
    int top = 135;
    int width = 696;
    int height = 480;
};

// The search box's settings: the keys of the last runs, most recent first, in Shift-JIS, and
// whether each edit of the box starts a run.
struct SearchBoxSettings {
    std::vector<std::string> recentKeys;
    bool searchAsYouType = false;
};

// What the main window takes from the settings file when it is created.
struct MainSettings {
    WindowBounds bounds;
    std::string folder = "/";
    std::string playerPath;
    SearchBoxSettings searchBox;
    // Whether runs judge unchanged files by the header values kept from earlier runs.
    bool useHeaderCache = true;
    ResultColumnsSettings resultColumns = {};
};

// Everything written when the main window closes.
struct AllSettings {
    WindowBounds bounds;
    std::string folder;
    std::string drive;  // written as it stands; empty on a system without drive letters
    std::string playerPath;
    PlayerOptionSet playerOptions;
    SearchBoxSettings searchBox;
    bool useHeaderCache = true;
    ResultColumnsSettings resultColumns = {};
};

// Each operation reads the settings file at `path` afresh. A missing file reads as empty; a file
// that exists but cannot be read, is no plain file or holds more than 16 MiB fails with
// "ファイル <path> は開けません", and nothing is read.
[[nodiscard]] Result<MainSettings> loadMainSettings(const std::string& path);
[[nodiscard]] Result<PlayerOptionSet> loadPlayerOptions(const std::string& path);

// Writes every entry into the file's present content, so entries the program does not know
// survive; a value with a line break or a NUL keeps the entry's old value. A recent key that the
// file cannot give back as it was (a line break, a '[' or a space at either end, bytes that are
// not Shift-JIS) is left out, and the keys after it move up. A file that cannot be
// written fails with "ファイル <path> を作成できません" and keeps its old content.
[[nodiscard]] Result<void> saveAllSettings(const std::string& path, const AllSettings& settings);

}  // namespace plovik
