#include "player/parameter_words.h"

#include <string>
#include <vector>

#include "platform/command_line_words.h"
#include "player/parameter_string.h"

namespace plovik {
namespace {

// The words between runs of spaces and tabs, each taken as it is written.
std::vector<std::string> wordsAsWritten(std::string_view text) {
    std::vector<std::string> words;
    constexpr std::string_view kSeparators = " \t";
    for (std::size_t start = text.find_first_not_of(kSeparators);
         start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(kSeparators, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kSeparators, end);
    }
    return words;
}

}  // namespace

bool parameterWordsKeepTarget(std::string_view target, PlayerOptionSet checked) {
    const std::string parameters = parameterString(target, checked);
    return splitCommandLineWords(parameters) == wordsAsWritten(parameters);
}

}  // namespace plovik
