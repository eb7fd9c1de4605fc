/*
 * Prepares the application's names, icon and Japanese Qt texts, and works out the user's settings
 * folder.
 */
#include "ui/start/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <QTranslator>

#include "ui/widgets/app_icon.h"

namespace plovik {

bool setUpApplication(QApplication& application) {
    const QString desktopId = QStringLiteral("org.plovik.plovik");
    QApplication::setApplicationName(desktopId);
    QGuiApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(plovikIconImage())));
    // As the application's child, a loaded translator lives as long as the application; one that
    // fails to load is deleted at once.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

// A relative XDG_CONFIG_HOME is to be ignored, as the desktop's conventions say; Qt would take it
// as it stands.
std::string userConfigFolder() {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is left for QStandardPaths to read; unset, empty or
    // relative, such as "conf", falls back to the home's .config.
    const QString folder =
        configHome.startsWith('/')
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : QDir::homePath() + QStringLiteral("/.config");
    // encodeName gives the file system's bytes, so a folder with non-ASCII characters stays a path
    // that opens.
    return QFile::encodeName(folder + QStringLiteral("/Plovik")).toStdString();
}

}  // namespace plovik
