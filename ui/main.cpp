#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>

#include "settings/settings_location.h"
#include "ui/app_icon.h"
#include "ui/plovik_windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Names the user's configuration folder ($XDG_CONFIG_HOME/Plovik), whatever the file is called.
    QApplication::setApplicationName(QStringLiteral("Plovik"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(plovik::plovikIconImage())));
    const std::string userConfigFolder =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .toStdString();
    plovik::PlovikWindows windows(plovik::settingsPath(userConfigFolder));
    windows.Form1.show();
    return QApplication::exec();
}
