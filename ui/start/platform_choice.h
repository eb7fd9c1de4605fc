#pragma once

#include <optional>
#include <string>

namespace plovik {

// What decides the platform Qt draws the windows on.
struct DisplayEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM: the user's own choice
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string x11Display;      // DISPLAY: set where XWayland serves X11 programs
    bool xcbPluginInstalled = false;

    bool operator==(const DisplayEnvironment&) const = default;
};

// The platform to ask Qt for before the application object exists: on a Wayland session that
// also serves X11 programs, "xcb", since under Wayland Qt can neither place a window nor tell
// where it is, and the main window's stored position would be lost. None where the user chose a
// platform, where there is no Wayland, or where XWayland or Qt's xcb plugin is missing.
std::optional<std::string> platformForEnvironment(const DisplayEnvironment& environment);

// This process's environment, and whether Qt's plugin folder holds the xcb plugin.
DisplayEnvironment currentDisplayEnvironment();

}  // namespace plovik
