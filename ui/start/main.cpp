#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/standard_descriptors.h"
#include "platform/standard_output.h"
#include "platform/system_error_text.h"
#include "settings/settings_location.h"
#include "text/version_text.h"
#include "ui/start/application_setup.h"
#include "ui/start/platform_choice.h"
#include "ui/start/plovik_windows.h"
#include "ui/start/window_command_line.h"

namespace {

constexpr int kExitFailure = 2;
constexpr int kExitUsage = 64;

// The help or the version, checked as any output of a command-line program is.
int printed(const std::string& text) {
    plovik::StandardOutput output;
    static_cast<void>(output.write(text));
    if (const auto written = output.close(); !written) {
        const std::string line =
            "Plovik: write error: " + plovik::systemErrorText(written.error()) + "\n";
        std::fputs(line.c_str(), stderr);
        return kExitFailure;
    }
    return 0;
}

// The application object gets Qt's own options only, and keeps them for its whole life.
int showWindows(const plovik::WindowCommand& command) {
    std::vector<std::string> qtArguments = command.qtArguments;
    std::vector<char*> qtArgv;
    qtArgv.reserve(qtArguments.size() + 1);
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    const std::optional<std::string> platform =
        plovik::platformForEnvironment(plovik::currentDisplayEnvironment());
    if (platform) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    QApplication application(qtArgc, qtArgv.data());
    if (platform) {
        qunsetenv("QT_QPA_PLATFORM");  // the player makes its own choice
    }
    plovik::setUpApplication(application);
    plovik::PlovikWindows windows(plovik::settingsPath(plovik::userConfigFolder()), command.folder);
    windows.Form1.show();
    return QApplication::exec();
}

}  // namespace

// The descriptors are made safe before anything is opened, and the command line is read before
// any window system is asked for, so that --help works without a display.
int main(int argc, char* argv[]) {
    if (!plovik::openClosedStandardDescriptors()) {
        return kExitFailure;
    }
    static_cast<void>(std::setlocale(LC_ALL, ""));
    const plovik::WindowCommand command = plovik::parseWindowCommand(argc, argv);
    switch (command.action) {
        case plovik::WindowCommand::Action::Help:
            return printed(plovik::kWindowHelp);
        case plovik::WindowCommand::Action::Version:
            return printed(plovik::versionText("Plovik"));
        case plovik::WindowCommand::Action::UsageError:
            std::fputs(plovik::windowUsageErrorLines(command.error).c_str(), stderr);
            return kExitUsage;
        case plovik::WindowCommand::Action::Show:
            break;
    }
    return showWindows(command);
}
