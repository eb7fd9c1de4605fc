#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// What `Plovik --help` prints: the command line and the exit statuses, as the manual page gives
// them.
extern const char* const kWindowHelp;

// What Plovik's command line asks for. It is taken apart before any application object exists,
// so that --help, --version and a usage error need no display.
struct WindowCommand {
    enum class Action { Show, Help, Version, UsageError };

    Action action = Action::Show;
    // The folder to show in place of the stored one, as given, whatever its encoding; empty for
    // the stored one.
    std::string folder;
    // The program's name, then Qt's own options with their values (-platform offscreen), each
    // as given, for the application object, which takes them out itself; FOLDER is not among them,
    // so that a folder named like one of them stays a folder.
    std::vector<std::string> qtArguments;
    // For a usage error: what is wrong, as Qt's parser or this program words it.
    std::string error;
};

// `argv` as main() gets it: options as Qt programs take them (one dash or two, a value after "="
// or as the next argument), at most one FOLDER, "--" before a FOLDER that begins with "-".
WindowCommand parseWindowCommand(int argc, char** argv);

// A usage error, then where to read how the command line goes.
std::string windowUsageErrorLines(std::string_view error);

}  // namespace plovik
