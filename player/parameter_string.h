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

}  // namespace plovik
