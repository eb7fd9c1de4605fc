#include "player/parameter_string.h"

#include <algorithm>

#include "player/command_line_words.h"
#include "text/split.h"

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

bool parameterWordsKeepTarget(std::string_view target, PlayerOptionSet checked) {
    const std::string parameters = parameterString(target, checked);
    // The words as written: between runs of spaces and tabs, each taken as it stands.
    return std::ranges::equal(splitCommandLineWords(parameters), splitNonEmpty(parameters, " \t"));
}

}  // namespace plovik
