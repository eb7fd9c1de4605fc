#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "player/player_options.h"

namespace plovik {

// The file a double-click on a search result opens: the searched folder and the entry, the
// separator always inserted, so a root gives "//entry" as in the search run.
std::string resultTarget(std::string_view searchDir, std::string_view entry);

// The file a double-click on the folder file list opens: no separator is added after a folder
// that already ends with one. With no file selected (an empty name) the target is empty, and the
// player gets the switches alone.
std::string fileListTarget(std::string_view folder, std::string_view name);

// What came of opening a file in the player.
struct LaunchOutcome {
    enum class Kind {
        Started,
        // Nothing was started: the player, splitting its command line into words, would open
        // another file than the target, or take the switches for part of its name.
        RefusedTargetWords,
        // The player could not be started; `errorNumber` is the system's reason.
        Failed,
    };

    Kind kind = Kind::Started;
    int errorNumber = 0;

    bool operator==(const LaunchOutcome&) const = default;
};

// Opens `target` in the player at `playerPath` with the switches of `options`: a Windows player
// gets the target in the Windows form Wine maps to the same file, and the player is started on
// the parameter string unless its words would no longer name the target.
[[nodiscard]] LaunchOutcome openWithPlayer(const std::string& playerPath, const std::string& target,
                                           PlayerOptionSet options);

// Starts the player on `parameters` without a shell and without waiting; its working folder is
// the folder of Plovik's own executable. The parameters reach it split into words as a Windows
// program splits its command line. A Windows player (a ".exe" file that cannot be executed here)
// is started through `wine` from the PATH, with the same words; Wine joins them again into the
// command line the Windows program sees. The system error number when the player cannot be
// started.
[[nodiscard]] Result<void, int> launchPlayer(const std::string& playerPath,
                                             const std::string& parameters);

}  // namespace plovik
