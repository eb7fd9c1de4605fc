#pragma once

#include <string>
#include <string_view>

#include "player/player_options.h"

namespace plovik {

// The switches of the checked options in table order, each with its leading space: " *i *p".
std::string playerSwitches(PlayerOptionSet checked);

// The target followed directly by the switches. The target is not quoted: a target with spaces
// reaches the player as several words, as it always has.
std::string parameterString(std::string_view target, PlayerOptionSet checked);

// True when the player, splitting the parameter string of `target` and `checked` into words as a
// Windows program does, gets back the target, in its parts between spaces, and then the switches.
// A double quote in the target (which no Windows file name holds) would be dropped or group words,
// so that the player would open another file and take the switches for part of its name.
bool parameterWordsKeepTarget(std::string_view target, PlayerOptionSet checked);

}  // namespace plovik
