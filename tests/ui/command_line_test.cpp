// Plovik's command line: taken apart before any window system is asked for, so that the help,
// the version and a usage error need no display; Qt's own options go on to Qt.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QByteArray>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_vector.h"
#include "support/temp_folder.h"
#include "ui/start/application_setup.h"
#include "ui/start/window_command_line.h"

// The inherited environment, which runPlovik copies into the child after removing the display and
// locale variables.
extern char** environ;

namespace plovik {
namespace {

using namespace std::string_literals;

// Turns a parsed command into one comparable line: "help", "version", "error: " with the message,
// or for Show the folder in brackets and then every Qt argument after a space. For example, folder
// F with Qt arguments Plovik, -platform and offscreen gives "show [F] Plovik -platform offscreen".
std::string described(const WindowCommand& command) {
    switch (command.action) {
        case WindowCommand::Action::Help:
            return "help";
        case WindowCommand::Action::Version:
            return "version";
        case WindowCommand::Action::UsageError:
            return "error: " + command.error;
        case WindowCommand::Action::Show:
            // Show builds its line after the switch, from the folder and the Qt arguments.
            break;
    }
    std::string line = "show [" + command.folder + "]";
    for (const std::string& argument : command.qtArguments) {
        line += " " + argument;
    }
    return line;
}

std::string parsed(std::vector<std::string> arguments) {
    // A real argv starts with the program's name; the expected lines show it reaching Qt as the
    // first of Qt's arguments.
    arguments.insert(arguments.begin(), "Plovik");
    std::vector<char*> argv = testing::pointersTo(arguments);
    return described(parseWindowCommand(static_cast<int>(arguments.size()), argv.data()));
}

TEST(WindowCommandLine, ArgumentListsGiveTheirFolderQtsOptionsOrTheError) {
    // The expected lines show that the parser rewrites Qt's options as it hands them on:
    // "--style=fusion" becomes "-style fusion", and the order is not the command line's, so
    // -display, given last, comes first. A "--help" ends in "help" even after a folder and Qt
    // options.
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{}, "show [] Plovik"},
        {{"/home/a/tavo"}, "show [/home/a/tavo] Plovik"},
        {{"songs"}, "show [songs] Plovik"},
        // A folder's name in Shift-JIS, not UTF-8, keeps its bytes.
        {{"\x8b\xc8"}, "show [\x8b\xc8] Plovik"},
        {{"--", "-platform"}, "show [-platform] Plovik"},
        // Qt's own options, with one dash or two, the value apart or after "=", go on to Qt as
        // it reads them; the folder does not.
        {{"-platform", "offscreen", "F"}, "show [F] Plovik -platform offscreen"},
        {{"F", "--style=fusion", "-reverse", "-display", ":1"},
         "show [F] Plovik -display :1 -style fusion -reverse"},
        {{"-qwindowtitle", "\x8b\xc8"}, "show [] Plovik -qwindowtitle \x8b\xc8"},
        {{"--help"}, "help"},
        {{"F", "-platform", "xcb", "--help"}, "help"},
        {{"--version"}, "version"},
        {{"-x"}, "error: Unknown option 'x'."},
        {{"--folder=F"}, "error: Unknown option 'folder'."},
        {{"-platform"}, "error: Missing value after '-platform'."},
        {{"--help=1"}, "error: Unexpected value after '--help'."},
        {{"A", "B"}, "error: B: one argument too many"},
        {{""}, "error: the folder name is empty"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += " " + argument;
        }
        // Appending the case's arguments to the failure message names the case that failed.
        EXPECT_EQ(parsed(c.arguments), c.expected) << line;
    }
}

// A relative one would name a folder below wherever the program was started.
TEST(UserConfigFolder, ARelativeXdgConfigHomeIsIgnored) {
    // Saves both variables so the test can put them back for the tests that run after it.
    const QByteArray home = qgetenv("HOME");
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/someone");
    qputenv("XDG_CONFIG_HOME", "/tmp/config");
    EXPECT_EQ(userConfigFolder(), "/tmp/config/Plovik");
    qputenv("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(userConfigFolder(), "/home/someone/.config/Plovik");
    // An empty value falls back to HOME's .config, the same as a relative one.
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(userConfigFolder(), "/home/someone/.config/Plovik");
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", before);
}

// The result of one run of the real program: how it ended and what it wrote to standard output and
// standard error.
struct Outcome {
    int exitCode = -1;  // -1 when a signal ended it
    std::string out;
    std::string err;
};

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string contentOf(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The real Plovik where no display is: none named, no platform chosen, under the C locale.
Outcome runPlovik(std::vector<std::string> arguments, const char* output = nullptr) {
    // Holds the child's "out" and "err" files and lives until both have been read back below.
    const testing::TempFolder io;
    // LANG=C is put first and every inherited LANG and LC_ variable is dropped, so that system
    // messages such as "No space left on device" come in English.
    std::vector<std::string> environment{"LANG=C"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM no window system is named, so help,
        // version and usage errors must be handled before Qt looks for one.
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("QT_QPA_PLATFORM=") && !variable.starts_with("LANG") &&
            !variable.starts_with("LC_")) {
            environment.emplace_back(variable);
        }
    }
    arguments.insert(arguments.begin(), PLOVIK_PATH);
    std::vector<char*> argv = testing::pointersTo(arguments);
    std::vector<char*> envp = testing::pointersTo(environment);
    // A caller can send standard output to a path of its own, such as /dev/full; that output is
    // then not read back.
    const std::string out = output != nullptr ? output : io.pathOf("out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, io.pathOf("err").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    Outcome outcome;
    pid_t child = 0;
    int status = 0;
    // exitCode changes only when the spawn succeeds, the wait returns this child, and the child
    // exits normally. A failed spawn or a signal leaves it at -1.
    if (posix_spawn(&child, PLOVIK_PATH, &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // A caller-given output path belongs to the caller, so nothing is read from it.
    outcome.out = output != nullptr ? "" : contentOf(io.pathOf("out"));
    outcome.err = contentOf(io.pathOf("err"));
    return outcome;
}

TEST(PlovikCommandLine, HelpAndVersionNeedNoDisplay) {
    const Outcome help = runPlovik({"--help"});
    EXPECT_TRUE(help.out.starts_with("Usage: Plovik [OPTION]... [FOLDER]\n")) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.exitCode, 0);

    const Outcome version = runPlovik({"--version"});
    EXPECT_TRUE(version.out.starts_with("Plovik 1.1.0\nCopyright (C) 2026 Plovik developers"))
        << version.out;
    EXPECT_EQ(version.exitCode, 0);
}

TEST(PlovikCommandLine, AUsageErrorIsToldWithoutADisplay) {
    const Outcome outcome = runPlovik({"--no-such-option"});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "Plovik: Unknown option 'no-such-option'.\n"
              "Try 'Plovik --help' for more information.\n");
    // This exit code for a usage error is also the one that QtsOwnOptionsReachQt expects a bad
    // platform not to give.
    EXPECT_EQ(outcome.exitCode, 64);
}

TEST(PlovikCommandLine, AHelpThatCannotBeWrittenFails) {
    // On /dev/full every write fails with "No space left on device", so the help cannot be
    // written. The program must report the failure on standard error and exit with 2.
    const Outcome outcome = runPlovik({"--help"}, "/dev/full");
    EXPECT_EQ(outcome.err, "Plovik: write error: No space left on device\n");
    EXPECT_EQ(outcome.exitCode, 2);
}

// Qt is asked for the platform named on the command line, and says it has none of that name.
TEST(PlovikCommandLine, QtsOwnOptionsReachQt) {
    const Outcome outcome = runPlovik({"-platform", "no-such-platform", "/"});
    EXPECT_NE(outcome.err.find("\"no-such-platform\""), std::string::npos) << outcome.err;
    // Any exit code but the usage error's shows that the parser accepted the option and Qt
    // rejected the platform.
    EXPECT_NE(outcome.exitCode, 64);
}

}  // namespace
}  // namespace plovik
