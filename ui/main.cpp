#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "settings/settings_location.h"
#include "ui/app_icon.h"
#include "ui/plovik_windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(plovik::plovikIconImage())));
    plovik::PlovikWindows windows(plovik::settingsPath());
    windows.Form1.show();
    return QApplication::exec();
}
