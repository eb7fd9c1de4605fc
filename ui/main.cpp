#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include "settings/settings_location.h"
#include "ui/application_setup.h"
#include "ui/plovik_windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    plovik::setUpApplication(application);
    const std::string userConfigFolder =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .toStdString();
    plovik::PlovikWindows windows(plovik::settingsPath(userConfigFolder));
    windows.Form1.show();
    return QApplication::exec();
}
