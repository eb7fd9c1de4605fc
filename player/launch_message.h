#pragma once

#include <optional>
#include <string>

namespace plovik {

struct LaunchOutcome;

// What the error box says of a launch that started nothing, in the window's words (UTF-8,
// without the full stop); nothing for a player that started. A refusal names the file whose name
// the player's command line cannot carry; a failure names the player and the system's reason.
std::optional<std::string> launchErrorMessage(const LaunchOutcome& outcome,
                                              const std::string& playerPath,
                                              const std::string& target);

}  // namespace plovik
