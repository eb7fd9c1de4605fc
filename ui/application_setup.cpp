#include "ui/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include "ui/app_icon.h"

namespace plovik {

bool setUpApplication(QApplication& application) {
    // Names the user's configuration folder ($XDG_CONFIG_HOME/Plovik), whatever the file is called.
    QApplication::setApplicationName(QStringLiteral("Plovik"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(plovikIconImage())));
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace plovik
