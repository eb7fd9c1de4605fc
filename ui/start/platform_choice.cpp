/*
 * Reads the display variables and whether Qt's plugin folder holds the xcb plugin, and chooses
 * "xcb" only when the user set no platform and a Wayland session also has an X11 display.
 */
#include "ui/start/platform_choice.h"

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>

namespace plovik {
namespace {

std::string variable(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

}  // namespace

std::optional<std::string> platformForEnvironment(const DisplayEnvironment& environment) {
    // Either sign counts: with XDG_SESSION_TYPE "x11" and WAYLAND_DISPLAY empty, there is no
    // Wayland and no platform is chosen.
    const bool wayland =
        environment.sessionType == "wayland" || !environment.waylandDisplay.empty();
    if (!environment.qtPlatform.empty() || !wayland || environment.x11Display.empty() ||
        !environment.xcbPluginInstalled) {
        return std::nullopt;
    }
    return "xcb";
}

DisplayEnvironment currentDisplayEnvironment() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return {variable("QT_QPA_PLATFORM"), variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
            variable("DISPLAY"), platforms.exists(QStringLiteral("libqxcb.so"))};
}

}  // namespace plovik
