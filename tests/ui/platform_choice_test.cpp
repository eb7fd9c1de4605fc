/*
 * Tests how a Qt platform is chosen from a display environment: a table of cases drives
 * platformForEnvironment, and a second test sets this process's variables and reads them back
 * through currentDisplayEnvironment.
 */
#include "ui/start/platform_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plovik {
namespace {

// One row of the table: a label for failure messages, the environment given, and the platform
// expected, or nullopt when none is forced.
struct PlatformCase {
    const char* name;
    DisplayEnvironment environment;
    std::optional<std::string> platform;
};

TEST(PlatformChoice, XcbOnlyOnWaylandWithXWaylandAndTheUserHasNotChosen) {
    // By these rows, xcb comes only when no platform was chosen, a Wayland session type or display
    // is set, an X display exists and the xcb plugin is there; losing any one gives nullopt.
    const PlatformCase cases[] = {
        {"Wayland session", {"", "wayland", "wayland-0", ":0", true}, "xcb"},
        {"Wayland display alone", {"", "", "wayland-0", ":0", true}, "xcb"},
        {"session type alone", {"", "wayland", "", ":0", true}, "xcb"},
        {"user chose wayland", {"wayland", "wayland", "wayland-0", ":0", true}, std::nullopt},
        {"user chose offscreen", {"offscreen", "", "", "", true}, std::nullopt},
        {"X11 session", {"", "x11", "", ":0", true}, std::nullopt},
        {"no session type", {"", "", "", ":0", true}, std::nullopt},
        {"console", {"", "tty", "", "", true}, std::nullopt},
        {"no XWayland", {"", "wayland", "wayland-0", "", true}, std::nullopt},
        {"no xcb plugin", {"", "wayland", "wayland-0", ":0", false}, std::nullopt},
    };
    for (const PlatformCase& test : cases) {
        EXPECT_EQ(platformForEnvironment(test.environment), test.platform) << test.name;
    }
}

// The package depends on Qt's platform plugins, so the xcb plugin is there.
TEST(PlatformChoice, ReadsThisProcessEnvironment) {
    // Overwriting with 1 replaces values the runner left; an empty QT_QPA_PLATFORM reads back as
    // an empty qtPlatform.
    setenv("QT_QPA_PLATFORM", "", 1);
    setenv("XDG_SESSION_TYPE", "wayland", 1);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    setenv("DISPLAY", ":5", 1);
    EXPECT_EQ(currentDisplayEnvironment(),
              (DisplayEnvironment{"", "wayland", "wayland-1", ":5", true}));
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    EXPECT_EQ(currentDisplayEnvironment().qtPlatform, "wayland");
}

}  // namespace
}  // namespace plovik
