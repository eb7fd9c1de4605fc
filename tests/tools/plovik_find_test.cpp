#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace plovik {
namespace {

using namespace std::string_literals;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string contentOf(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// Runs the real plovik-find with `input` on its standard input.
Outcome runFind(const std::vector<std::string>& arguments, std::string_view input) {
    const testing::TempFolder io;
    io.write("in", input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, io.pathOf("in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, io.pathOf("out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, io.pathOf("err").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    std::vector<char*> argv{const_cast<char*>(PLOVIK_FIND_PATH)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    Outcome outcome;
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, PLOVIK_FIND_PATH, &actions, nullptr, argv.data(), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = contentOf(io.pathOf("out"));
    outcome.err = contentOf(io.pathOf("err"));
    return outcome;
}

// A usage error's lines on standard error.
std::string usageError(const std::string& line) {
    return "plovik-find: " + line + "\nTry 'plovik-find --help' for more information.\n";
}

struct FindCase {
    const char* name;
    std::vector<std::string> arguments;  // "{folder}" and "{examples}" stand for those folders
    std::string input;
    Outcome expected;
};

// Names the case in test output in place of its bytes.
void PrintTo(const FindCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PlovikFindTest : public ::testing::TestWithParam<FindCase> {
  protected:
    PlovikFindTest() {
        folder.write("a.tav", "*Title \"Plovik\"\n");
        folder.write("b.txt", "*Composer 'plovik'\n");
        folder.write("c.tav", "*Title \"\x8f\x74\x82\xcc\x8f\xac\x90\xec\"\n");  // 春の小川
        folder.write("d.tav", "*Title \"Other\"\n");
        folder.write("SONG.TAV", "*Title \"Plovik\"\n");
        folder.write("list", "b.txt\nd.tav\nSONG.TAV\na.tav\n");
        folder.makeFolder("sub");
        folder.write("sub/inner.tav", "*Title \"Plovik\"\n");
        folder.write("sub/UP.TAV", "*Title \"Plovik\"\n");
        folder.link("sub/loop", folder.path());
        folder.link("sub/link.tav", folder.pathOf("a.tav"));
        folder.makeFolder(".hidden");
        folder.write(".hidden/h.tav", "*Title \"Plovik\"\n");
        folder.makeFolder("Alpha");
        folder.makeFolder("Alpha/x.tav");
        folder.write("Alpha/x.tav/e.txt", "*Title \"Plovik\"\n");
        folder.makeFolder("my songs");
        folder.write("my songs/\x8b\xc8.tav", "*Title \"Plovik\"\n");  // 曲
    }

    std::vector<std::string> expand(std::vector<std::string> arguments) const {
        for (std::string& argument : arguments) {
            replace(argument, "{folder}", folder.path());
            replace(argument, "{examples}", PLOVIK_EXAMPLES_DIR);
        }
        return arguments;
    }

    testing::TempFolder folder;

  private:
    static void replace(std::string& text, std::string_view from, std::string_view to) {
        if (const std::size_t at = text.find(from); at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    }
};

TEST_P(PlovikFindTest, PrintsHitsAndExitsAsDocumented) {
    const FindCase& test = GetParam();
    const Outcome outcome = runFind(expand(test.arguments), expand({test.input}).front());
    EXPECT_EQ(outcome.out, test.expected.out);
    EXPECT_EQ(outcome.err, expand({test.expected.err}).front());
    EXPECT_EQ(outcome.exitCode, test.expected.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, PlovikFindTest,
    ::testing::Values(
        FindCase{"HitsInListOrder", {"{folder}", "Plovik"}, "", {0, "a.tav\nb.txt\n", ""}},
        FindCase{"NoHit", {"{folder}", "nothing"}, "", {0, "", ""}},
        FindCase{"JapaneseKey", {"{folder}", "小川"}, "", {0, "c.tav\n", ""}},
        FindCase{"RawKey", {"--raw-key", "{folder}", "\x8f\xac\x90\xec"}, "", {0, "c.tav\n", ""}},
        FindCase{"UnencodableKey", {"{folder}", "\xF0\x9F\x98\x80"}, "", {0, "", ""}},
        FindCase{"EmptyKeyListsTheFolder",
                 {"{folder}", ""},
                 "",
                 {0, "a.tav\nb.txt\nc.tav\nd.tav\nSONG.TAV\n", ""}},
        FindCase{"ComposerOnly", {"--fields=3", "{folder}", "plovik"}, "", {0, "b.txt\n", ""}},
        FindCase{"ListedFields",
                 {"--fields=17,3,1", "{folder}", "plovik"},
                 "",
                 {0, "a.tav\nb.txt\n", ""}},
        FindCase{"NoFields", {"--fields=", "{folder}", "plovik"}, "", {0, "", ""}},
        FindCase{"WithinFile",
                 {"--within={folder}/list", "{folder}", "Plovik"},
                 "",
                 {0, "b.txt\na.tav\n", ""}},
        FindCase{"WithinStandardInput",
                 {"{folder}", "--within=-", "Plovik"},
                 "a.tav\ngone.tav\n\nb.txt",
                 {0, "a.tav\nb.txt\n", ""}},
        FindCase{"WithinAndEmptyKey",
                 {"--within=-", "{folder}", ""},
                 "gone.tav\nd.tav\n",
                 {0, "gone.tav\nd.tav\n", ""}},
        // Nothing is read: a name that names no file of FOLDER is printed like every other.
        FindCase{"WithinAndEmptyKeyPrintsNamesWithASeparator",
                 {"--within=-", "{folder}", ""},
                 "sub/inner.tav\nd.tav\n",
                 {0, "sub/inner.tav\nd.tav\n", ""}},
        // A name that leads out of FOLDER, or through a link to a folder, names no file there;
        // nor does one with a NUL.
        FindCase{
            "WithinNamesOnlyFilesBelowTheFolder",
            {"--within=-", "{folder}", "Plovik"},
            "sub/inner.tav\n{folder}/a.tav\nsub/../a.tav\nsub/loop/a.tav\na.tav\0.tav\nb.txt\n"s,
            {0, "sub/inner.tav\nb.txt\n", ""}},
        FindCase{"RecursiveDepthFirst",
                 {"-r", "{folder}", "Plovik"},
                 "",
                 {0,
                  "a.tav\nb.txt\nAlpha/x.tav/e.txt\nmy "
                  "songs/\x8b\xc8.tav\nsub/inner.tav\nsub/link.tav\n",
                  ""}},
        FindCase{"RecursiveEmptyKeyListsTheTree",
                 {"{folder}", "--recursive", ""},
                 "",
                 {0,
                  "a.tav\nb.txt\nc.tav\nd.tav\nSONG.TAV\nAlpha/x.tav/e.txt\nmy songs/\x8b\xc8.tav\n"
                  "sub/inner.tav\nsub/link.tav\nsub/UP.TAV\n",
                  ""}},
        FindCase{"RecursiveWithinTakesTheList",
                 {"-r", "--within=-", "{folder}", "Plovik"},
                 "sub/link.tav\nb.txt\n",
                 {0, "sub/link.tav\nb.txt\n", ""}},
        FindCase{"FieldsOut",
                 {"--fields-out", "{folder}", "plovik"},
                 "",
                 {0, "a.tav\tTitle\tPlovik\nb.txt\tComposer\tplovik\n", ""}},
        FindCase{"FieldsOutJapanese",
                 {"{folder}", "小川", "--fields-out"},
                 "",
                 {0, "c.tav\tTitle\t春の小川\n", ""}},
        FindCase{"FieldsOutEmptyKeyReadsNothing",
                 {"--fields-out", "--within=-", "{folder}", ""},
                 "gone.tav\nd.tav\n",
                 {0, "gone.tav\t\t\nd.tav\t\t\n", ""}},
        FindCase{"KeyAfterDoubleDash", {"--", "{folder}", "--fields=1"}, "", {0, "", ""}},
        // Threads change nothing of what is printed; one reads each file in turn.
        FindCase{"ThreadsApart", {"-j", "3", "{folder}", "Plovik"}, "", {0, "a.tav\nb.txt\n", ""}},
        FindCase{"ThreadsJoined", {"{folder}", "-j1", "Plovik"}, "", {0, "a.tav\nb.txt\n", ""}},
        FindCase{"ThreadsLong",
                 {"--threads=16", "--fields-out", "{folder}", "plovik"},
                 "",
                 {0, "a.tav\tTitle\tPlovik\nb.txt\tComposer\tplovik\n", ""}},
        FindCase{"KeyThatBeginsWithADash", {"--", "{folder}", "-jazz"}, "", {0, "", ""}},
        FindCase{"LongOptionsWithTheirValueApart",
                 {"--fields", "1", "--within", "{folder}/list", "{folder}", "Plovik"},
                 "",
                 {0, "a.tav\n", ""}},
        FindCase{"BundledShortOptions",
                 {"-r0j2", "{folder}/sub", "Plovik"},
                 "",
                 {0, "inner.tav\0link.tav\0"s, ""}},
        FindCase{"ThreadsZero",
                 {"-j", "0", "{folder}", "a"},
                 "",
                 {64, "", usageError("-j 0: the number of threads must be 1 to 1024")}},
        FindCase{"ThreadsNotANumber",
                 {"--threads=x", "{folder}", "a"},
                 "",
                 {64, "", usageError("--threads=x: the number of threads must be 1 to 1024")}},
        FindCase{"Examples",
                 {"{examples}", "Plovik"},
                 "",
                 {0, "march.tav\nnotes.txt\nplovik_theme.tav\n", ""}},
        FindCase{"MissingFolder",
                 {"{folder}/missing", "x"},
                 "",
                 {2, "", "plovik-find: {folder}/missing: ファイルが見つかりません.\n"}},
        FindCase{"MissingWithinFile",
                 {"--within={folder}/missing", "{folder}", "x"},
                 "",
                 {2, "", "plovik-find: {folder}/missing: ファイルが見つかりません.\n"}},
        FindCase{"NoArguments", {}, "", {64, "", usageError("FOLDER and KEY are missing")}},
        FindCase{"ExtraArgument",
                 {"{folder}", "a", "b"},
                 "",
                 {64, "", usageError("b: one argument too many")}},
        FindCase{"UnknownOption",
                 {"--case", "{folder}", "a"},
                 "",
                 {64, "", usageError("--case: unknown option")}},
        FindCase{"Version", {"--version"}, "", {0, "plovik-find 1.0.0\n", ""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The help is the usage asked for: on standard output, with success.
TEST(PlovikFindHelpTest, HelpGoesToStandardOutput) {
    const Outcome outcome = runFind({"--help"}, "");
    EXPECT_TRUE(outcome.out.starts_with("Usage: plovik-find [OPTION]... FOLDER KEY\n"));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.exitCode, 0);
}

// The long options and the exit statuses a text gives, in the order it gives them.
std::vector<std::string> optionsAndStatuses(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\-", at)) != std::string::npos;) {
        text.erase(at, 1);  // the manual page's "\-" is a "-"
    }
    std::vector<std::string> found;
    static const std::regex option(R"((--[a-z][a-z-]*)|^\.?[- `*.TB]*(0|2|64)\b)",
                                   std::regex::multiline);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option);
         match != std::sregex_iterator(); ++match) {
        const std::string word = (*match)[1].matched ? (*match)[1].str() : (*match)[2].str();
        if (std::find(found.begin(), found.end(), word) == found.end()) {
            found.push_back(word);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    return start == std::string::npos ? std::string()
                                      : text.substr(start, text.find(to, start) - start);
}

// The help, the manual page and the README's section list the same options and statuses.
TEST(PlovikFindHelpTest, HelpManualPageAndReadmeAgree) {
    const std::vector<std::string> help = optionsAndStatuses(runFind({"--help"}, "").out);
    EXPECT_EQ(help.size(), 15U);
    EXPECT_EQ(optionsAndStatuses(contentOf(PLOVIK_SOURCE_DIR "/desktop/plovik-find.1")), help);
    EXPECT_EQ(optionsAndStatuses(between(contentOf(PLOVIK_SOURCE_DIR "/README.md"),
                                         "## Searching from the command line",
                                         "Try it on the sample files")),
              help);
}

// Any name goes through a script intact, a line break in it included.
TEST(PlovikFindNullTest, NamesEndWithANulOnInputAndOutput) {
    testing::TempFolder folder;
    folder.write("line\nbreak.tav", "*Title \"Plovik\"\n");
    folder.write("a.tav", "*Title \"Plovik\"\n");
    folder.write("b.tav", "*Title \"Other\"\n");

    const Outcome listed = runFind({"--null", folder.path(), "Plovik"}, "");
    EXPECT_EQ(listed.out, "a.tav\0line\nbreak.tav\0"s);
    EXPECT_EQ(listed.exitCode, 0);

    const Outcome narrowed =
        runFind({"-0", "--within=-", folder.path(), "Plovik"}, "line\nbreak.tav\0b.tav\0\0a.tav"s);
    EXPECT_EQ(narrowed.out, "line\nbreak.tav\0a.tav\0"s);
    EXPECT_EQ(narrowed.exitCode, 0);
}

// Each hit stays one line whatever its value holds; the field named is the one that matched.
TEST(PlovikFindFieldsOutTest, MatchedValueIsEscapedOntoOneLine) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"x\"\r\n*Comment \"C:\\key\tone\r\ntwo\" *Text \"key\"\n");
    const Outcome outcome = runFind({"--fields-out", folder.path(), "KEY"}, "");
    EXPECT_EQ(outcome.out, "a.tav\tComment\tC:\\\\key\\tone\\r\\ntwo\n");
    EXPECT_EQ(outcome.exitCode, 0);
}

// Each hit's first values follow it in the columns' order, whatever fields were searched, one
// record whatever they hold; with an empty key every file is read for them.
TEST(PlovikFindColumnsTest, HitsComeWithTheirFirstValues) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"x\ty\"\r\n*Comment \"key\r\nmore\"\r\n*Title \"later\"\n");
    folder.write("b.tav", "*Genre '\x8f\x74'\n");  // 春
    const Outcome hits = runFind({"--columns=16,1,2", "--fields=16", folder.path(), "key"}, "");
    EXPECT_EQ(hits.out, "a.tav\tkey  more\tx y\t\n");
    EXPECT_EQ(hits.exitCode, 0);
    const Outcome every = runFind({"-0", "--columns=2", "--fields-out", folder.path(), ""}, "");
    EXPECT_EQ(every.out, "a.tav\t\t\t\0b.tav\t\t\t\xe6\x98\xa5\0"s);
}

// The hits before the failing file are printed, then the error as the error box words it.
TEST(PlovikFindFailureTest, ReadErrorEndsTheSearchAfterTheHitsSoFar) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    folder.link("b.tav", "/proc/self/mem");
    folder.write("c.tav", "*Title \"Plovik\"\n");

    const Outcome outcome = runFind({folder.path(), "Plovik"}, "");

    EXPECT_EQ(outcome.out, "a.tav\n");
    EXPECT_EQ(outcome.err, "plovik-find: " + folder.pathOf("b.tav") + ": I/O エラー (5)\n");
    EXPECT_EQ(outcome.exitCode, 2);
}

// The system ignores read permissions for root, so plovik-find runs as nobody: the folder it
// cannot list is named, the search goes on without it, and the exit says a folder was left out.
TEST(PlovikFindFailureTest, AFolderThatCannotBeListedIsNamedAndPassedOver) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    folder.makeFolder("locked");
    folder.write("locked/b.tav", "*Title \"Plovik\"\n");
    folder.makeFolder("open");
    folder.write("open/c.tav", "*Title \"Plovik\"\n");
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.pathOf("locked").c_str(), 0), 0);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(folder.pathOf("out").c_str(), O_WRONLY | O_CREAT, 0666);
        const int err = open(folder.pathOf("err").c_str(), O_WRONLY | O_CREAT, 0666);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))) {
            _exit(99);
        }
        execl(PLOVIK_FIND_PATH, PLOVIK_FIND_PATH, "-r", folder.path().c_str(), "Plovik", nullptr);
        _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(contentOf(folder.pathOf("out")), "a.tav\nopen/c.tav\n");
    EXPECT_EQ(contentOf(folder.pathOf("err")), "plovik-find: " + folder.pathOf("locked") +
                                                   ": ファイルへのアクセスが拒否されました.\n");
}

}  // namespace
}  // namespace plovik
