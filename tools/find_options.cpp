/*
 * Turns plovik-find's argument vector into a FindCommand with getopt_long. parseFindCommand asks
 * getopt_long for one option at a time and hands each recognised value to apply, which either
 * fills FindOptions or returns why the value is wrong. Refused options, missing values and wrong
 * values all become a UsageError command that names the option as the user wrote it. Once the
 * options are exhausted, a search still needs exactly FOLDER and KEY, which withOperands checks.
 * The code relies on getopt's global state (optind, opterr, optopt, optarg), so parseFindCommand
 * resets it before each parse.
 */
#include "tools/find_options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "text/utf8.h"

namespace plovik {

const char* const kFindHelp =
    "Usage: plovik-find [OPTION]... FOLDER KEY\n"
    "Prints the name of each data file of FOLDER in which an enabled header field contains KEY,\n"
    "one a line, in the order of the window's file list. KEY is UTF-8.\n"
    "\n"
    "  -r, --recursive    search the folders below FOLDER too, and print each hit there as its\n"
    "                     path below FOLDER; a folder that cannot be listed is named and passed\n"
    "                     over, one that is gone passed over silently; with --within it\n"
    "                     changes nothing\n"
    "      --fields=LIST  enable only the header fields of LIST, numbers from 1 to 17 separated\n"
    "                     by commas (default: all)\n"
    "      --within=FILE  search only the names in FILE, one a line (-: standard input); a name\n"
    "                     that is gone, holds a NUL or would lead out of FOLDER is passed over\n"
    "      --raw-key      take the bytes of KEY as they are, not converted to Shift-JIS\n"
    "  -0, --null         end each name with a NUL instead of a line break, in FILE and in the\n"
    "                     output\n"
    "      --fields-out   print each hit as its name, the field that matched and its value,\n"
    "                     separated by tabs\n"
    "      --columns=LIST print after each hit, a tab before each, the first value in its file\n"
    "                     of each field of LIST, numbers from 1 to 17 separated by commas, in\n"
    "                     that order; a tab, CR or LF in a value is printed as a space\n"
    "  -q, --quiet        print nothing, and stop at the first hit: the exit status tells\n"
    "  -j, --threads=N    judge the files on N threads, 1 to 1024 (default: as the machine\n"
    "                     suits); the output is the same whatever N\n"
    "      --no-cache     read every file, not judging unchanged ones by the values kept from\n"
    "                     an earlier search; the output is the same\n"
    "      --help         print this help and exit\n"
    "      --version      print the version and exit\n"
    "\n"
    "Options and operands may come in any order. A long option's value may also follow it as the\n"
    "next argument (--within FILE), a long option may be shortened to a prefix that names it\n"
    "alone (--rec), short options may be bundled, the value of -j last (-r0j4), and -- ends the\n"
    "options, so that a FOLDER or KEY may begin with -.\n"
    "\n"
    "Each message on standard error names the program, the argument or the path, and why, the\n"
    "reason in the language of the locale (LANG, LC_MESSAGES).\n"
    "\n"
    "Exit status:\n"
    "  0   a file was found (with -q, even after an error)\n"
    "  1   no file was found\n"
    "  2   FOLDER or FILE could not be read, or a data file could not be read (the hits before\n"
    "      it are printed, the search ends there), or -r passed over a folder that could not be\n"
    "      listed (the search went on to its end), or the output could not be written\n"
    "  64  usage error\n";

namespace {

// The values getopt_long gives the options that have no short form.
enum LongOnly : int {
    // Starting at 256 keeps these values above any char, so none can be mistaken for a short
    // option letter such as 'r' or 'j'.
    kFields = 256,
    kWithin,
    kRawKey,
    kFieldsOut,
    kNoCache,
    kHelp,
    kVersion,
    kColumns
};

// The all-null last entry ends the table for getopt_long. longOptionOf and refusal scan the whole
// array and skip that entry by its null name.
constexpr option kLongOptions[] = {
    {"recursive", no_argument, nullptr, 'r'},
    {"fields", required_argument, nullptr, kFields},
    {"within", required_argument, nullptr, kWithin},
    {"raw-key", no_argument, nullptr, kRawKey},
    {"null", no_argument, nullptr, '0'},
    {"fields-out", no_argument, nullptr, kFieldsOut},
    {"columns", required_argument, nullptr, kColumns},
    {"quiet", no_argument, nullptr, 'q'},
    {"threads", required_argument, nullptr, 'j'},
    {"no-cache", no_argument, nullptr, kNoCache},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// A leading ':' has a missing value reported apart from an unknown option.
constexpr const char* kShortOptions = ":r0qj:";
// The upper bound for -j, also quoted in its error message.
constexpr std::size_t kMostThreads = 1024;

// A decimal number from `least` to `most`, and nothing else.
std::optional<std::size_t> numberIn(std::string_view text, std::size_t least, std::size_t most) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign or blank, so "+4", " 4" and "" fail. "4x" stops before the x and
    // fails on stop != end. A number too large for size_t fails with an out-of-range error.
    if (error != std::errc() || stop != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// "6,1": field numbers, in the order given.
std::optional<std::vector<HeaderField>> parseFieldList(std::string_view list) {
    std::vector<HeaderField> fields;
    for (std::size_t start = 0;;) {
        // With no comma left, find gives npos. comma - start then wraps to a huge count, and
        // substr takes the rest. "6,1": comma 1 gives "6"; start 2, comma npos gives "1".
        const std::size_t comma = list.find(',', start);
        const std::optional<std::size_t> number =
            numberIn(list.substr(start, comma - start), 1, kHeaderFieldCount);
        // An empty piece fails numberIn, so "", "6,,1" and a trailing comma are all refused.
        // Duplicates are kept here.
        if (!number) {
            return std::nullopt;
        }
        // Users count fields from 1 and HeaderField from 0, so "6" becomes the HeaderField of
        // value 5.
        fields.push_back(static_cast<HeaderField>(*number - 1));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// "1,3,17": field numbers in `HeaderField` order, at least one.
std::optional<FieldSet> parseFields(std::string_view list) {
    FieldSet fields;
    const std::optional<std::vector<HeaderField>> listed = parseFieldList(list);
    if (!listed) {
        return std::nullopt;
    }
    for (const HeaderField field : *listed) {
        // Setting a bit twice is harmless, so "1,1" enables field 1 alone. The written order is
        // lost here, unlike for --columns, which keeps the list.
        fields.set(fieldIndex(field));
    }
    return fields;
}

const option* longOptionOf(int value) {
    for (const option& entry : kLongOptions) {
        if (entry.name != nullptr && entry.val == value) {
            return &entry;
        }
    }
    return nullptr;
}

// How an option was written: "--threads" when given by its long name, else "-j".
std::string optionName(int value, bool isLong) {
    if (isLong) {
        // isLong is only passed as true for a value that has an entry in kLongOptions, because the
        // entry is dereferenced.
        return std::string("--") + longOptionOf(value)->name;
    }
    // Two characters, so 'j' gives "-j".
    return {'-', static_cast<char>(value)};
}

// Why getopt_long refused an option: `unknown` is the short option it does not know, or the long
// option given a value it does not take; 0 for the long option `argument` that it does not know
// or that names several.
std::string refusal(int unknown, std::string_view argument) {
    if (unknown != 0) {
        // For "--quiet=1", getopt_long puts the option's value 'q' in optopt. That value has a
        // long entry, so the message reads "--quiet: the option takes no value". An unknown short
        // letter such as 'x' has no entry and gives "-x: unknown option".
        return longOptionOf(unknown) != nullptr
                   ? optionName(unknown, true) + ": the option takes no value"
                   : optionName(unknown, false) + ": unknown option";
    }
    // The text between "--" and "=", or to the end when there is no "=" (find's npos makes the
    // count wrap): "--wi=a" gives "wi".
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    // Counts the long names that begin with what was typed. "--f" matches fields and fields-out,
    // so it is ambiguous. "--x" matches none, so it is unknown. An exact name such as "--fields"
    // is accepted by getopt_long before it gets here.
    const auto named = std::count_if(
        std::begin(kLongOptions), std::end(kLongOptions), [name](const option& entry) {
            return entry.name != nullptr && std::string_view(entry.name).starts_with(name);
        });
    return "--" + std::string(name) + (named > 1 ? ": ambiguous option" : ": unknown option");
}

// Applies an option with its value, or says what is wrong with the value.
std::optional<std::string> apply(int value, const char* text, FindCommand& command) {
    FindOptions& options = command.options;
    switch (value) {
        case 'r':
            options.recursive = true;
            break;
        case '0':
            options.nullSeparated = true;
            break;
        case kRawKey:
            options.rawKey = true;
            break;
        case kFieldsOut:
            options.fieldsOut = true;
            break;
        case 'q':
            options.quiet = true;
            break;
        case kNoCache:
            options.useLibrary = false;
            break;
        case kHelp:
            // The action is only recorded. Later options are still parsed, so a bad option after
            // --help still makes a usage error, while operands are not checked at all.
            command.action = FindCommand::Action::Help;
            break;
        case kVersion:
            command.action = FindCommand::Action::Version;
            break;
        case 'j':
            // 0 is refused here, so the machine's own thread choice, threads == 0, is had only by
            // leaving -j out.
            if (const auto threads = numberIn(text, 1, kMostThreads)) {
                options.threads = *threads;
                break;
            }
            return "the number of threads must be 1 to " + std::to_string(kMostThreads);
        case kFields:
            if (const auto fields = parseFields(text)) {
                options.fields = *fields;
                break;
            }
            return "the fields must be numbers from 1 to " + std::to_string(kHeaderFieldCount) +
                   " separated by commas";
        case kColumns:
            if (auto columns = parseFieldList(text)) {
                options.columns = *std::move(columns);
                break;
            }
            return "the columns must be numbers from 1 to " + std::to_string(kHeaderFieldCount) +
                   " separated by commas";
        case kWithin:
            // "-" is kept as it is and read as standard input later; only an empty name is
            // refused: "--within=" gives "--within=: the file name is empty".
            if (*text != '\0') {
                options.within = text;
                break;
            }
            return "the file name is empty";
        default:
            break;
    }
    return std::nullopt;
}

// A fresh command: the options parsed so far are dropped, and only the action and the message
// matter.
FindCommand usageError(std::string error) {
    FindCommand command;
    command.action = FindCommand::Action::UsageError;
    command.error = std::move(error);
    return command;
}

// FOLDER and KEY, and nothing more.
FindCommand withOperands(FindCommand command, int count, char** operands) {
    if (count == 0) {
        return usageError("FOLDER and KEY are missing");
    }
    if (count == 1) {
        return usageError("KEY is missing");
    }
    if (count > 2) {
        // Names the first surplus operand, the third one.
        return usageError(std::string(operands[2]) + ": one argument too many");
    }
    command.options.folder = operands[0];
    command.options.key = operands[1];
    // Checked only after every option is parsed, so --raw-key written after KEY still exempts it.
    if (!command.options.rawKey && !isValidUtf8(command.options.key)) {
        return usageError("KEY is not valid UTF-8; --raw-key takes its bytes as they are");
    }
    return command;
}

}  // namespace

FindCommand parseFindCommand(int argc, char** argv) {
    FindCommand command;
    optind = 0;  // starts getopt_long afresh
    opterr = 0;  // its messages name no argument: ours do
    for (;;) {
        // getopt_long sets longIndex only when it matched a long option. Staying -1 marks a short
        // one, which decides how the option is named.
        int longIndex = -1;
        const int value = getopt_long(argc, argv, kShortOptions, kLongOptions, &longIndex);
        if (value == -1) {
            break;
        }
        if (value == '?') {
            // For a refused long option, optind has already moved past it, so argv[optind - 1] is
            // that argument. For a short one, refusal reads only optopt.
            return usageError(refusal(optopt, argv[optind - 1]));
        }
        if (value == ':') {
            // The argument just consumed tells how the option was written. "-rj" at the end of the
            // line gives "-j: the option needs a value", and "--within" gives "--within: ...".
            const bool isLong = std::string_view(argv[optind - 1]).starts_with("--");
            return usageError(optionName(optopt, isLong) + ": the option needs a value");
        }
        if (const auto wrong = apply(value, optarg, command)) {
            const bool isLong = longIndex >= 0;
            return usageError(optionName(value, isLong) + (isLong ? "=" : " ") + optarg + ": " +
                              *wrong);
        }
    }
    // Help and Version ignore operands, so "plovik-find --help" alone succeeds.
    if (command.action != FindCommand::Action::Search) {
        return command;
    }
    // GNU getopt_long moves the operands behind the options it has read, so the operands are the
    // argc - optind arguments from optind on.
    return withOperands(std::move(command), argc - optind, argv + optind);
}

}  // namespace plovik
