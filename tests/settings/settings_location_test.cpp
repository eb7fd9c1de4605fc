#include "settings/settings_location.h"

#include <gtest/gtest.h>

#include "platform/executable_path.h"

namespace plovik {
namespace {

TEST(SettingsPathFor, ReplacesTheExtensionOfTheFileName) {
    const struct {
        const char* executable;
        const char* expected;
    } cases[] = {
        {"/opt/plovik/plovik", "/opt/plovik/plovik.ini"},
        {"/opt/plovik/plovik.bin", "/opt/plovik/plovik.ini"},
        {"/opt/plovik/plovik.tar.gz", "/opt/plovik/plovik.tar.ini"},
        {"/opt/plovik/plovik.", "/opt/plovik/plovik.ini"},
        {"/opt/plovik.d/plovik", "/opt/plovik.d/plovik.ini"},
        {"/opt/plovik/.plovik", "/opt/plovik/.plovik.ini"},
        {"plovik.exe", "plovik.ini"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingsPathFor(c.executable), c.expected) << c.executable;
    }
}

TEST(SettingsPath, LiesBesideTheRunningProgram) {
    EXPECT_EQ(settingsPath(), executableFolder() + "settings_tests.ini");
}

}  // namespace
}  // namespace plovik
