#include <QApplication>

#include "settings/settings_location.h"
#include "ui/application_setup.h"
#include "ui/plovik_windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    plovik::setUpApplication(application);
    plovik::PlovikWindows windows(plovik::settingsPath());
    windows.Form1.show();
    return QApplication::exec();
}
