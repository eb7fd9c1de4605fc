/*
 * Tests the plovik-find command-line parser through a table: each row's arguments are parsed as a
 * real command line would be, and the result is flattened into one line holding either the options
 * it set or the usage error text. described does the flattening, parsed builds the argument vector
 * and calls parseFindCommand, and the test compares line for line, naming each failing row by its
 * arguments.
 */
#include "tools/find_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/argument_vector.h"

namespace plovik {
namespace {

// A parsed command line in one line, so that a table shows what each argument list gives.
std::string described(const FindCommand& command) {
    // Help, version and usage errors carry nothing else worth showing, so they return at once;
    // only a search goes on to list its options.
    switch (command.action) {
        case FindCommand::Action::Help:
            return "help";
        case FindCommand::Action::Version:
            return "version";
        case FindCommand::Action::UsageError:
            return "error: " + command.error;
        case FindCommand::Action::Search:
            break;
    }
    const FindOptions& options = command.options;
    std::ostringstream line;
    line << "search";
    if (options.recursive) {
        line << " -r";
    }
    // A full field set is the default and prints nothing; otherwise the set fields print as
    // 1-based numbers in index order, whatever order they were given in, so --fields=3,1 gives
    // fields=1,3.
    if (!options.fields.all()) {
        std::string numbers;
        for (std::size_t field = 0; field < options.fields.size(); ++field) {
            if (options.fields.test(field)) {
                numbers += (numbers.empty() ? "" : ",") + std::to_string(field + 1);
            }
        }
        line << " fields=" << numbers;
    }
    if (options.within) {
        line << " within=" << *options.within;
    }
    // Each flag adds a fixed word in a fixed order, so the expected line does not depend on where
    // the option stood among the arguments.
    line << (options.rawKey ? " raw-key" : "") << (options.nullSeparated ? " null" : "")
         << (options.fieldsOut ? " fields-out" : "") << (options.quiet ? " quiet" : "");
    // Columns keep the order and repeats they were given in: --columns 6,1,6 prints columns=6,1,6,
    // each mapped through fieldIndex and shown 1-based.
    for (std::size_t i = 0; i < options.columns.size(); ++i) {
        line << (i == 0 ? " columns=" : ",") << fieldIndex(options.columns[i]) + 1;
    }
    // Zero stands for no thread count given, so nothing is printed; an explicit -j 0 is a usage
    // error and never gets here.
    if (options.threads != 0) {
        line << " j=" << options.threads;
    }
    // Brackets mark where each operand begins and ends, so an operand that is empty or looks like
    // an option, such as [-F], still reads plainly.
    line << " [" << options.folder << "] [" << options.key << "]";
    return line.str();
}

std::string parsed(std::vector<std::string> arguments) {
    // Put in front as argv[0], as every real command line has, so the table's arguments reach the
    // parser from argv[1] on.
    arguments.insert(arguments.begin(), "plovik-find");
    std::vector<char*> argv = testing::pointersTo(arguments);
    return described(parseFindCommand(static_cast<int>(arguments.size()), argv.data()));
}

TEST(FindOptions, ArgumentListsGiveTheirOptionsOrTheErrorLine) {
    // expected is the described line: search and its options, help, version, or error: followed by
    // the usage error's text.
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"F", "K"}, "search [F] [K]"},
        {{"-r", "--fields=3,1", "--within=list", "--raw-key", "-0", "--fields-out", "-j", "4", "F",
          "K"},
         "search -r fields=1,3 within=list raw-key null fields-out j=4 [F] [K]"},
        // Long options with their value as the next argument, cut to a prefix of their own.
        {{"--fields", "17", "--within", "-", "--threads", "2", "F", "K"},
         "search fields=17 within=- j=2 [F] [K]"},
        {{"--rec", "--thr=3", "--fields-o", "F", "K"}, "search -r fields-out j=3 [F] [K]"},
        {{"--columns", "6,1,6", "--fields-out", "F", "K"},
         "search fields-out columns=6,1,6 [F] [K]"},
        // Bundled short options, the value of -j joined or in the bundle.
        {{"-r0", "-j16", "F", "K"}, "search -r null j=16 [F] [K]"},
        {{"-0rj", "8", "F", "K"}, "search -r null j=8 [F] [K]"},
        // Options and operands in any order until "--", after which all is operands.
        {{"F", "-r", "K", "--null"}, "search -r null [F] [K]"},
        {{"-r", "--", "-F", "--fields=1"}, "search -r [-F] [--fields=1]"},
        {{"F", "-"}, "search [F] [-]"},
        {{"-rq", "F", "K"}, "search -r quiet [F] [K]"},
        {{"--qui", "F", "K"}, "search quiet [F] [K]"},
        {{"--raw-key", "F", "\x8f\xac"}, "search raw-key [F] [\x8f\xac]"},
        {{"F", "\x8f\xac"}, "error: KEY is not valid UTF-8; --raw-key takes its bytes as they are"},
        {{"--fields=", "F", "K"},
         "error: --fields=: the fields must be numbers from 1 to 17 separated by commas"},
        {{"--fields=1,,2", "F", "K"},
         "error: --fields=1,,2: the fields must be numbers from 1 to 17 separated by commas"},
        {{"-j", "1024", "F", "K"}, "search j=1024 [F] [K]"},
        {{"--help"}, "help"},
        {{"F", "--help", "K", "extra"}, "help"},
        {{"--version"}, "version"},
        {{"-j", "0", "F", "K"}, "error: -j 0: the number of threads must be 1 to 1024"},
        {{"-j1025", "F", "K"}, "error: -j 1025: the number of threads must be 1 to 1024"},
        {{"--threads=x", "F", "K"}, "error: --threads=x: the number of threads must be 1 to 1024"},
        {{"-jazz", "F"}, "error: -j azz: the number of threads must be 1 to 1024"},
        {{"F", "K", "-j"}, "error: -j: the option needs a value"},
        {{"F", "K", "--within"}, "error: --within: the option needs a value"},
        {{"--fields=0", "F", "K"},
         "error: --fields=0: the fields must be numbers from 1 to 17 separated by commas"},
        {{"--fields", "1,", "F", "K"},
         "error: --fields=1,: the fields must be numbers from 1 to 17 separated by commas"},
        {{"--fields=18", "F", "K"},
         "error: --fields=18: the fields must be numbers from 1 to 17 separated by commas"},
        {{"--within=", "F", "K"}, "error: --within=: the file name is empty"},
        {{"--columns=", "F", "K"},
         "error: --columns=: the columns must be numbers from 1 to 17 separated by commas"},
        {{"--col=6,x", "F", "K"},
         "error: --columns=6,x: the columns must be numbers from 1 to 17 separated by commas"},
        {{"--case", "F", "K"}, "error: --case: unknown option"},
        {{"--fields-in=1", "F", "K"}, "error: --fields-in: unknown option"},
        {{"--fi=1", "F", "K"}, "error: --fi: ambiguous option"},
        {{"-rx", "F", "K"}, "error: -x: unknown option"},
        {{"--null", "-xr", "F", "K"}, "error: -x: unknown option"},
        {{"--recursive=yes", "F", "K"}, "error: --recursive: the option takes no value"},
        {{"--nu=", "F", "K"}, "error: --null: the option takes no value"},
        {{}, "error: FOLDER and KEY are missing"},
        {{"-r", "F"}, "error: KEY is missing"},
        {{"F", "K", "more"}, "error: more: one argument too many"},
    };
    // Joined with a space before each, the arguments name the failing row in the message, e.g. "
    // -j 0 F K" for the row whose -j value is refused.
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += " " + argument;
        }
        EXPECT_EQ(parsed(c.arguments), c.expected) << line;
    }
}

}  // namespace
}  // namespace plovik
