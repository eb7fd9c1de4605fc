/*
 * Gives the application its identity and icon, installs Qt's Japanese translation, and returns the
 * per-user configuration folder as file-system bytes.
 */
#include "ui/application_setup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <QTranslator>

#include "ui/app_icon.h"

namespace plovik {

bool setUpApplication(QApplication& application) {
    // One id serves as both the application name and the desktop file name, so both name the
    // program the same way.
    const QString desktopId = QStringLiteral("org.plovik.plovik");
    QApplication::setApplicationName(desktopId);
    QGuiApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(plovikIconImage())));
    // The translator is parented to the application, so once installed it lives as long as the
    // application; one that fails to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

std::string userConfigFolder() {
    // encodeName turns the path into the file system's encoding; for example, where
    // GenericConfigLocation is ~/.config, this gives ~/.config/Plovik.
    return QFile::encodeName(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Plovik"))
        .toStdString();
}

}  // namespace plovik
