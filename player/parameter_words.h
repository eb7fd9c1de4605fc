#pragma once

#include <string_view>

#include "player/player_options.h"

namespace plovik {

// True when the player, splitting the parameter string of `target` and `checked` into words as a
// Windows program does, gets back the target, in its parts between spaces, and then the switches.
// A double quote in the target (which no Windows file name holds) would be dropped or group words,
// so that the player would open another file and take the switches for part of its name.
bool parameterWordsKeepTarget(std::string_view target, PlayerOptionSet checked);

}  // namespace plovik
