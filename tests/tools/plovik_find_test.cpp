#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/argument_vector.h"
#include "support/hanging_mount.h"
#include "support/temp_folder.h"

extern char** environ;

namespace plovik {
namespace {

using namespace std::string_literals;

// Where the program's standard output goes: a file, a device that is full, nowhere (closed), or
// a pipe whose reader has gone.
enum class Output { File, Full, Closed, PipeWithoutReader };

struct FindRun {
    std::vector<std::string> arguments;
    std::string input = {};  // standard input, unless it is closed
    Output output = Output::File;
    bool inputClosed = false;
    bool ignoresBrokenPipes = false;  // SIGPIPE ignored, as a program may leave it to its children
    bool asNobody = false;            // the system ignores read permissions for root
    unsigned timeLimit = 0;           // seconds after which the system ends it; 0 for none
    std::string locale = "C";         // LANG
    std::string localeFolder = {};    // LOCPATH, for a locale compiled by the test
    // It ends while the system holds one of its threads up, which ThreadSanitizer would report
    // as a thread never joined: letting such a thread go is the point.
    bool leavesAThreadHeldUp = false;
};

struct Outcome {
    int exitCode = -1;  // -1 when a signal ended it
    std::string out;
    std::string err;
    int signal = 0;
};

std::string contentOf(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The test's environment in the run's locale (the C locale unless it says otherwise, so that the C
// library words its reasons in English), with a header library of the run's own.
std::vector<std::string> childEnvironment(const FindRun& run, const std::string& cacheFolder) {
    std::vector<std::string> environment{"LANG=" + run.locale, "XDG_CACHE_HOME=" + cacheFolder};
    if (!run.localeFolder.empty()) {
        environment.push_back("LOCPATH=" + run.localeFolder);
    }
    if (run.leavesAThreadHeldUp) {
        const char* options = std::getenv("TSAN_OPTIONS");
        environment.push_back(std::string("TSAN_OPTIONS=") + (options ? options : "") +
                              ":report_thread_leaks=0");
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("LANG") && !variable.starts_with("LC_") &&
            !variable.starts_with("LOCPATH=") && !variable.starts_with("XDG_CACHE_HOME=") &&
            !(run.leavesAThreadHeldUp && variable.starts_with("TSAN_OPTIONS="))) {
            environment.emplace_back(variable);
        }
    }
    return environment;
}

// The descriptors that the child's standard ones become: -1 to leave one closed.
struct ChildDescriptors {
    int in;
    int out;
    int err;
};

// Between fork and exec, where only calls that are safe after a fork may be made.
[[noreturn]] void execChild(const FindRun& run, const ChildDescriptors& descriptors, char** argv,
                            char** environment) {
    for (const auto& [from, to] : {std::pair{descriptors.in, 0}, std::pair{descriptors.out, 1},
                                   std::pair{descriptors.err, 2}}) {
        if (from < 0 ? close(to) != 0 : dup2(from, to) != to) {
            _exit(99);
        }
    }
    signal(SIGPIPE, run.ignoresBrokenPipes ? SIG_IGN : SIG_DFL);
    if (run.asNobody && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(98);
    }
    alarm(run.timeLimit);
    execve(PLOVIK_FIND_PATH, argv, environment);
    _exit(97);
}

int outputDescriptor(Output output, const testing::TempFolder& io) {
    switch (output) {
        case Output::File:
            return open(io.pathOf("out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        case Output::Full:
            return open("/dev/full", O_WRONLY | O_CLOEXEC);
        case Output::Closed:
            return -1;
        case Output::PipeWithoutReader:
            break;
    }
    int ends[2] = {-1, -1};
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[0]);
    return ends[1];
}

// Runs the real plovik-find as `run` says, and what it wrote.
Outcome runFind(const FindRun& run) {
    const testing::TempFolder io;
    io.write("in", run.input);
    std::vector<std::string> arguments{PLOVIK_FIND_PATH};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    std::vector<std::string> environment = childEnvironment(run, io.pathOf("cache"));
    std::vector<char*> argv = testing::pointersTo(arguments);
    std::vector<char*> envp = testing::pointersTo(environment);
    const ChildDescriptors descriptors{
        run.inputClosed ? -1 : open(io.pathOf("in").c_str(), O_RDONLY | O_CLOEXEC),
        outputDescriptor(run.output, io),
        open(io.pathOf("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)};
    const pid_t child = fork();
    if (child == 0) {
        execChild(run, descriptors, argv.data(), envp.data());
    }
    for (const int descriptor : {descriptors.in, descriptors.out, descriptors.err}) {
        close(descriptor);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    outcome.out = contentOf(io.pathOf("out"));
    outcome.err = contentOf(io.pathOf("err"));
    return outcome;
}

Outcome runFind(const std::vector<std::string>& arguments, std::string_view input) {
    return runFind(FindRun{.arguments = arguments, .input = std::string(input)});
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
        FindCase{"NoHit", {"{folder}", "nothing"}, "", {1, "", ""}},
        FindCase{"JapaneseKey", {"{folder}", "小川"}, "", {0, "c.tav\n", ""}},
        FindCase{"RawKey", {"--raw-key", "{folder}", "\x8f\xac\x90\xec"}, "", {0, "c.tav\n", ""}},
        FindCase{"UnencodableKey", {"{folder}", "\xF0\x9F\x98\x80"}, "", {1, "", ""}},
        // Shift-JIS typed in a Shift-JIS terminal, say: not the UTF-8 that KEY is.
        FindCase{
            "KeyThatIsNoUtf8",
            {"{folder}", "\x8f\xac\x90\xec"},
            "",
            {64, "", usageError("KEY is not valid UTF-8; --raw-key takes its bytes as they are")}},
        FindCase{"EmptyKeyListsTheFolder",
                 {"{folder}", ""},
                 "",
                 {0, "a.tav\nb.txt\nc.tav\nd.tav\nSONG.TAV\n", ""}},
        FindCase{"ComposerOnly", {"--fields=3", "{folder}", "plovik"}, "", {0, "b.txt\n", ""}},
        FindCase{"ListedFields",
                 {"--fields=17,3,1", "{folder}", "plovik"},
                 "",
                 {0, "a.tav\nb.txt\n", ""}},
        FindCase{"NoFields",
                 {"--fields=", "{folder}", "plovik"},
                 "",
                 {64, "",
                  usageError("--fields=: the fields must be numbers from 1 to 17 separated by "
                             "commas")}},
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
        FindCase{"KeyAfterDoubleDash", {"--", "{folder}", "--fields=1"}, "", {1, "", ""}},
        // Threads change nothing of what is printed; one reads each file in turn.
        FindCase{"ThreadsApart", {"-j", "3", "{folder}", "Plovik"}, "", {0, "a.tav\nb.txt\n", ""}},
        FindCase{"ThreadsJoined", {"{folder}", "-j1", "Plovik"}, "", {0, "a.tav\nb.txt\n", ""}},
        FindCase{"ThreadsLong",
                 {"--threads=16", "--fields-out", "{folder}", "plovik"},
                 "",
                 {0, "a.tav\tTitle\tPlovik\nb.txt\tComposer\tplovik\n", ""}},
        FindCase{"KeyThatBeginsWithADash", {"--", "{folder}", "-jazz"}, "", {1, "", ""}},
        FindCase{"QuietWithAHit", {"-q", "{folder}", "Plovik"}, "", {0, "", ""}},
        FindCase{"QuietWithoutAHit", {"{folder}", "--quiet", "nothing"}, "", {1, "", ""}},
        // The files are judged, but what they matched is printed no more than their names.
        FindCase{"QuietWithFieldsOut",
                 {"-q", "--fields-out", "-r", "{folder}", "plovik"},
                 "",
                 {0, "", ""}},
        FindCase{
            "QuietWithinAndEmptyKey", {"-q", "--within=-", "{folder}", ""}, "x\n", {0, "", ""}},
        FindCase{"EmptyWithinList", {"--within=-", "{folder}", ""}, "", {1, "", ""}},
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
                 {2, "", "plovik-find: {folder}/missing: No such file or directory\n"}},
        FindCase{"FolderThatIsAFile",
                 {"{folder}/a.tav", "x"},
                 "",
                 {2, "", "plovik-find: {folder}/a.tav: Not a directory\n"}},
        FindCase{"MissingWithinFile",
                 {"--within={folder}/missing", "{folder}", "x"},
                 "",
                 {2, "", "plovik-find: {folder}/missing: No such file or directory\n"}},
        FindCase{"WithinFileThatIsAFolder",
                 {"--within={folder}/sub", "{folder}", "x"},
                 "",
                 {2, "", "plovik-find: {folder}/sub: Is a directory\n"}},
        FindCase{"NoArguments", {}, "", {64, "", usageError("FOLDER and KEY are missing")}},
        FindCase{"ExtraArgument",
                 {"{folder}", "a", "b"},
                 "",
                 {64, "", usageError("b: one argument too many")}},
        FindCase{"UnknownOption",
                 {"--case", "{folder}", "a"},
                 "",
                 {64, "", usageError("--case: unknown option")}},
        FindCase{"Version",
                 {"--version"},
                 "",
                 {0,
                  "plovik-find 1.1.0\n"
                  "Copyright (C) 2026 Plovik developers <plovik-devel@plovik.org>\n"
                  "License CC0-1.0: public domain "
                  "<https://creativecommons.org/publicdomain/zero/1.0/>.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n",
                  ""}}),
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
    static const std::regex option(R"((--[a-z][a-z-]*)|^\.?[- `*.TB]+(0|1|2|64)\b)",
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
    EXPECT_EQ(help.size(), 17U);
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

// The hits before the failing file are printed, then the error as the C library words it.
TEST(PlovikFindFailureTest, ReadErrorEndsTheSearchAfterTheHitsSoFar) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    folder.link("b.tav", "/proc/self/mem");
    folder.write("c.tav", "*Title \"Plovik\"\n");

    const Outcome outcome = runFind({folder.path(), "Plovik"}, "");
    EXPECT_EQ(outcome.out, "a.tav\n");
    EXPECT_EQ(outcome.err, "plovik-find: " + folder.pathOf("b.tav") + ": Input/output error\n");
    EXPECT_EQ(outcome.exitCode, 2);

    // Quiet, the search has its answer at the first hit, before the file that fails.
    const Outcome quiet = runFind({"-q", folder.path(), "Plovik"}, "");
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.exitCode, 0);
}

// Quiet, the search ends at the first hit: a file further on whose read never answers does not
// hold it up, as it holds up a search that goes on, in a folder's files as in a list.
TEST(PlovikFindQuietTest, TheSearchEndsAtTheFirstHit) {
    if (const auto& why = testing::HangingMount::whyUnavailable()) {
        GTEST_SKIP() << *why;
    }
    testing::TempFolder source;
    source.write("a.tav", "*Title \"Plovik\"\n");
    source.write("hang.tav", "*Title \"Plovik\"\n");
    testing::HangingMount mount(source.path(), "hang",
                                testing::HangingMount::Interrupts::EndTheCall);

    for (const char* threads : {"1", "4"}) {
        for (const char* within : {"--within=-", "--"}) {
            const Outcome outcome =
                runFind(FindRun{.arguments = {"-q", "-j", threads, within, mount.path(), "Plovik"},
                                .input = "a.tav\nhang.tav\n",
                                .timeLimit = 60,
                                .leavesAThreadHeldUp = true});
            EXPECT_EQ(outcome.signal, 0) << threads << " " << within;
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.exitCode, 0);
        }
    }
}

// The reasons are the C library's in the user's language: Japanese in a Japanese locale, which is
// compiled for the test so that the system need not have it.
TEST(PlovikFindLocaleTest, TheReasonIsInTheLanguageOfTheLocale) {
    const testing::TempFolder locales;
    const std::string compile =
        "localedef -i ja_JP -f UTF-8 " + locales.pathOf("ja_JP.UTF-8") + " 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    ASSERT_EQ(setenv("LOCPATH", locales.path().c_str(), 1), 0);
    ASSERT_NE(std::setlocale(LC_ALL, "ja_JP.UTF-8"), nullptr);
    const std::string reason = std::strerror(ENOENT);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    ASSERT_NE(reason, "No such file or directory");

    testing::TempFolder folder;
    const Outcome outcome = runFind(FindRun{.arguments = {folder.pathOf("missing"), "x"},
                                            .locale = "ja_JP.UTF-8",
                                            .localeFolder = locales.path()});
    EXPECT_EQ(outcome.err, "plovik-find: " + folder.pathOf("missing") + ": " + reason + "\n");
    EXPECT_EQ(outcome.exitCode, 2);
}

// The system ignores read permissions for root, so these run as nobody.
class PlovikFindPermissionTest : public ::testing::Test {
  protected:
    PlovikFindPermissionTest() {
        folder.write("a.tav", "*Title \"Plovik\"\n");
        folder.makeFolder("locked");
        folder.write("locked/b.tav", "*Title \"Plovik\"\n");
        folder.makeFolder("open");
        folder.write("open/c.tav", "*Title \"Other\"\n");
        EXPECT_EQ(chmod(folder.path().c_str(), 0777), 0);
        EXPECT_EQ(chmod(folder.pathOf("locked").c_str(), 0), 0);
    }

    Outcome runAsNobody(std::vector<std::string> arguments) const {
        return runFind(FindRun{.arguments = std::move(arguments), .asNobody = true});
    }

    std::string lockedLine() const {
        return "plovik-find: " + folder.pathOf("locked") + ": Permission denied\n";
    }

    testing::TempFolder folder;
};

// The folder it cannot list is named, the search goes on without it, and the exit says a folder
// was left out, whatever was found; quiet, a hit still answers the question.
TEST_F(PlovikFindPermissionTest, AFolderBelowThatCannotBeListedIsNamedAndPassedOver) {
    const Outcome found = runAsNobody({"-r", folder.path(), "Plovik"});
    EXPECT_EQ(found.out, "a.tav\n");
    EXPECT_EQ(found.err, lockedLine());
    EXPECT_EQ(found.exitCode, 2);

    const Outcome none = runAsNobody({"-r", folder.path(), "nothing"});
    EXPECT_EQ(none.err, lockedLine());
    EXPECT_EQ(none.exitCode, 2);

    const Outcome quiet = runAsNobody({"-r", "-q", folder.path(), "Other"});
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.exitCode, 0);
}

// A FOLDER that cannot be listed is no empty folder, with or without -r, with a key or without.
TEST_F(PlovikFindPermissionTest, AFolderThatCannotBeListedIsAnError) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {folder.pathOf("locked"), "Plovik"},
             {folder.pathOf("locked"), ""},
             {"-r", folder.pathOf("locked"), "Plovik"},
         }) {
        const Outcome outcome = runAsNobody(arguments);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, lockedLine()) << arguments.size();
        EXPECT_EQ(outcome.exitCode, 2);
    }
}

// What cannot be written is told, and fails the program, however much it found: on a full
// device, on a standard output that is closed, for the help and the version as for the hits.
TEST(PlovikFindOutputTest, AWriteErrorIsToldAndFails) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    const struct {
        std::vector<std::string> arguments;
        Output output;
        const char* reason;
    } cases[] = {
        {{folder.path(), "Plovik"}, Output::Full, "No space left on device"},
        {{"--help"}, Output::Full, "No space left on device"},
        {{"--version"}, Output::Full, "No space left on device"},
        // The header library is opened after the standard descriptors are made safe: no file of
        // the program takes the place of the closed output.
        {{folder.path(), "Plovik"}, Output::Closed, "Bad file descriptor"},
        {{"--help"}, Output::Closed, "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runFind(FindRun{.arguments = c.arguments, .output = c.output});
        EXPECT_EQ(outcome.err, "plovik-find: write error: " + std::string(c.reason) + "\n")
            << c.arguments.front();
        EXPECT_EQ(outcome.exitCode, 2);
    }
}

// Nothing to write, nothing fails: a closed output is no error by itself.
TEST(PlovikFindOutputTest, AClosedOutputThatIsNotWrittenIsNoError) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    const Outcome none =
        runFind(FindRun{.arguments = {folder.path(), "x"}, .output = Output::Closed});
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(none.exitCode, 1);
    const Outcome quiet =
        runFind(FindRun{.arguments = {"-q", folder.path(), "Plovik"}, .output = Output::Closed});
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.exitCode, 0);
}

// A reader that has gone: with SIGPIPE at its default, the signal ends the program quietly, as it
// ends every filter of a pipeline; with SIGPIPE ignored, the write fails and is told.
TEST(PlovikFindOutputTest, APipeWhoseReaderHasGone) {
    testing::TempFolder folder;
    folder.write("a.tav", "*Title \"Plovik\"\n");
    FindRun run{.arguments = {folder.path(), "Plovik"}, .output = Output::PipeWithoutReader};

    const Outcome signalled = runFind(run);
    EXPECT_EQ(signalled.signal, SIGPIPE);
    EXPECT_EQ(signalled.err, "");

    run.ignoresBrokenPipes = true;
    const Outcome told = runFind(run);
    EXPECT_EQ(told.err, "plovik-find: write error: Broken pipe\n");
    EXPECT_EQ(told.exitCode, 2);
}

// A list on a standard input that is closed cannot be read: no names is not what was meant.
TEST(PlovikFindOutputTest, AClosedInputIsAnError) {
    testing::TempFolder folder;
    const Outcome outcome =
        runFind(FindRun{.arguments = {"--within=-", folder.path(), ""}, .inputClosed = true});
    EXPECT_EQ(outcome.err, "plovik-find: (standard input): Bad file descriptor\n");
    EXPECT_EQ(outcome.exitCode, 2);
}

}  // namespace
}  // namespace plovik
