#include "player/parameter_string.h"

namespace plovik {

std::string playerSwitches(PlayerOptionSet checked) {
    std::string switches;
    for (std::size_t i = 0; i < kPlayerOptionCount; ++i) {
        if (checked.test(i)) {
            switches += kPlayerOptions[i].switchText;
        }
    }
    return switches;
}

std::string parameterString(std::string_view target, PlayerOptionSet checked) {
    return std::string(target) + playerSwitches(checked);
}

}  // namespace plovik
