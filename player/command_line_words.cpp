/*
 * Splits a command line into words by the quoting rules the header states: splitCommandLineWords
 * skips separators and hands each word to takeWord, which moves the shared view past what it read.
 */
#include "player/command_line_words.h"

namespace plovik {
namespace {

bool isWordSeparator(char c) {
    return c == ' ' || c == '\t';
}

bool isQuoteAt(std::string_view text, std::size_t i) {
    return i < text.size() && text[i] == '"';
}

// Reads one word from `rest`, which starts at a character that is not a separator, and leaves
// `rest` at the separator or the end that closed the word.
std::string takeWord(std::string_view& rest) {
    std::string word;
    bool quoted = false;
    std::size_t i = 0;
    // Inside quotes a space or tab belongs to the word; only an unquoted one ends it.
    while (i < rest.size() && (quoted || !isWordSeparator(rest[i]))) {
        if (rest[i] == '\\') {
            const std::size_t runEnd = rest.find_first_not_of('\\', i);
            // The whole run of backslashes is counted first, since what it gives depends on
            // whether a quote follows it.
            const std::size_t run = (runEnd == std::string_view::npos ? rest.size() : runEnd) - i;
            i += run;
            if (!isQuoteAt(rest, i)) {
                word.append(run, '\\');
                continue;
            }
            // Three backslashes and a quote give one backslash and a literal quote; two give one
            // backslash, and the quote then toggles quoting.
            word.append(run / 2, '\\');
            if (run % 2 == 1) {
                word += '"';
                ++i;
            }
        } else if (rest[i] == '"') {
            // Inside quotes a doubled quote is one literal quote, and quoting stays on.
            if (quoted && isQuoteAt(rest, i + 1)) {
                word += '"';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        } else {
            word += rest[i];
            ++i;
        }
    }
    rest.remove_prefix(i);
    return word;
}

}  // namespace

std::vector<std::string> splitCommandLineWords(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string_view rest = commandLine;
    for (;;) {
        while (!rest.empty() && isWordSeparator(rest.front())) {
            rest.remove_prefix(1);
        }
        if (rest.empty()) {
            return words;
        }
        words.push_back(takeWord(rest));
    }
}

}  // namespace plovik
