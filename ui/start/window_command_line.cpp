/*
 * Reads the window program's command line: --help, --version, at most one folder operand, and the
 * options Qt takes itself, which are passed on again in Qt's own form for the application object.
 * Every argument goes through Latin-1 both ways, so bytes in any encoding come out unchanged. A
 * parse failure, a second operand or an empty folder gives a usage error with its message, and
 * help or version stops before the operands are checked.
 */
#include "ui/start/window_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <array>

namespace plovik {

const char* const kWindowHelp =
    "Usage: Plovik [OPTION]... [FOLDER]\n"
    "Finds music data files by their header fields, in a window, and starts the player on them.\n"
    "FOLDER is shown at start-up in place of the folder shown last.\n"
    "\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME, -display DISPLAY, -style STYLE or -reverse, are\n"
    "taken as every Qt program takes them. -- ends the options, so that a FOLDER may begin\n"
    "with -.\n"
    "\n"
    "Exit status:\n"
    "  0   the main window was closed, or the help or the version was printed\n"
    "  2   the help or the version could not be written\n"
    "  64  usage error\n";

namespace {

// The options that QGuiApplication, QApplication and the X11 platform take out of the command
// line themselves: those that take a value, then those that do not.
constexpr std::array kQtValueOptions = {"platform",
                                        "platformpluginpath",
                                        "platformtheme",
                                        "plugin",
                                        "qwindowgeometry",
                                        "qwindowicon",
                                        "qwindowtitle",
                                        "session",
                                        "display",
                                        "geometry",
                                        "title",
                                        "icon",
                                        "name",
                                        "visual",
                                        "style",
                                        "stylesheet"};
constexpr std::array kQtFlags = {"reverse", "widgetcount", "nograb", "dograb"};

// Latin-1 gives each byte a character of its own and back, so that a FOLDER, or a value, in any
// encoding comes through the parser unchanged.
QString fromBytes(const char* bytes) {
    return QString::fromLatin1(bytes);
}
std::string toBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

class Parser {
  public:
    Parser() {
        // As Qt programs take them: "-platform" is one option, not six.
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser_.addOption(help_);
        parser_.addOption(version_);
        for (const char* name : kQtValueOptions) {
            // Registering each Qt option with a value lets "-style fusion" parse instead of
            // failing as unknown, and keeps the value for qtArguments.
            parser_.addOption(
                QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
        }
        for (const char* name : kQtFlags) {
            parser_.addOption(QCommandLineOption(QString::fromLatin1(name)));
        }
    }

    WindowCommand parse(int argc, char** argv) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) {
            arguments.append(fromBytes(argv[i]));
        }
        WindowCommand command;
        // An unknown option or a value option with no value makes the parse fail, and errorText
        // names the problem.
        if (!parser_.parse(arguments)) {
            return usageError(toBytes(parser_.errorText()));
        }
        // Help is checked first: "--version --help a b" prints the help, with no error for the
        // extra operand.
        if (parser_.isSet(help_)) {
            command.action = WindowCommand::Action::Help;
            return command;
        }
        if (parser_.isSet(version_)) {
            command.action = WindowCommand::Action::Version;
            return command;
        }
        const QStringList operands = parser_.positionalArguments();
        // "Plovik a b" fails with "b: one argument too many".
        if (operands.size() > 1) {
            return usageError(toBytes(operands[1]) + ": one argument too many");
        }
        if (operands.size() == 1) {
            // An operand given as an empty argument names no folder and is refused.
            if (operands[0].isEmpty()) {
                return usageError("the folder name is empty");
            }
            command.folder = toBytes(operands[0]);
        }
        // Without argv[0], "Plovik" stands as the program name that Qt expects first.
        command.qtArguments = qtArguments(argc > 0 ? argv[0] : "Plovik");
        return command;
    }

  private:
    static WindowCommand usageError(std::string error) {
        WindowCommand command;
        command.action = WindowCommand::Action::UsageError;
        command.error = std::move(error);
        return command;
    }

    // Each in the form that Qt reads, the value apart.
    std::vector<std::string> qtArguments(const char* program) const {
        // "Plovik -reverse -style fusion dir" gives the program, "-style", "fusion", "-reverse":
        // the folder stays out, and the order follows the option tables, not the command line.
        std::vector<std::string> arguments{program};
        for (const char* name : kQtValueOptions) {
            // values returns every occurrence, so an option given twice is passed on twice.
            for (const QString& value : parser_.values(QString::fromLatin1(name))) {
                arguments.push_back(std::string("-") + name);
                arguments.push_back(toBytes(value));
            }
        }
        for (const char* name : kQtFlags) {
            if (parser_.isSet(QString::fromLatin1(name))) {
                arguments.push_back(std::string("-") + name);
            }
        }
        return arguments;
    }

    QCommandLineParser parser_;
    // The help and version options are kept as members so that isSet can check them by object
    // after the parse.
    QCommandLineOption help_{QStringLiteral("help")};
    QCommandLineOption version_{QStringLiteral("version")};
};

}  // namespace

WindowCommand parseWindowCommand(int argc, char** argv) {
    // Each call builds a new parser, so no state carries over from an earlier parse.
    return Parser().parse(argc, argv);
}

std::string windowUsageErrorLines(std::string_view error) {
    // The message comes first, then a second line pointing to --help.
    return "Plovik: " + std::string(error) + "\nTry 'Plovik --help' for more information.\n";
}

}  // namespace plovik
