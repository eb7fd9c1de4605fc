#pragma once

#include <initializer_list>

#include "player/player_options.h"

namespace plovik {

// The set with the options at these positions of the table checked.
inline PlayerOptionSet optionsAt(std::initializer_list<std::size_t> positions) {
    PlayerOptionSet set;
    for (const std::size_t position : positions) {
        set.set(position);
    }
    return set;
}

}  // namespace plovik
