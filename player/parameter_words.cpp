#include "player/parameter_words.h"

#include <algorithm>
#include <string>

#include "platform/command_line_words.h"
#include "player/parameter_string.h"
#include "text/split.h"

namespace plovik {

bool parameterWordsKeepTarget(std::string_view target, PlayerOptionSet checked) {
    const std::string parameters = parameterString(target, checked);
    // The words as written: between runs of spaces and tabs, each taken as it stands.
    return std::ranges::equal(splitCommandLineWords(parameters), splitNonEmpty(parameters, " \t"));
}

}  // namespace plovik
