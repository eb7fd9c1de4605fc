/*
 * Starts the program: picks a Qt platform, sets up the application, builds every window from the
 * settings file in the user's folder, shows the main window and runs the event loop.
 */
#include <QApplication>

#include "settings/settings_location.h"
#include "ui/application_setup.h"
#include "ui/platform_choice.h"
#include "ui/plovik_windows.h"

int main(int argc, char* argv[]) {
    const std::optional<std::string> platform =
        plovik::platformForEnvironment(plovik::currentDisplayEnvironment());
    if (platform) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    }
    // Qt reads QT_QPA_PLATFORM while the application object is built, so the variable only has to
    // exist around this line.
    QApplication application(argc, argv);
    if (platform) {
        qunsetenv("QT_QPA_PLATFORM");  // the player makes its own choice
    }
    plovik::setUpApplication(application);
    plovik::PlovikWindows windows(plovik::settingsPath(plovik::userConfigFolder()));
    windows.Form1.show();
    return QApplication::exec();
}
