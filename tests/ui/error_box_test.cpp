/*
 * Checks that errorBoxTitle keeps a path's last part, cuts it at its first dot, and lowers every
 * character after the first.
 */
#include "ui/widgets/error_box.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

TEST(ErrorBoxTitle, CutsAtFirstDotAndLowersAllButFirstCharacter) {
    EXPECT_EQ(errorBoxTitle("/opt/bin/PLOVIK"), "Plovik");
    EXPECT_EQ(errorBoxTitle("/a.b/plovik.exe.old"), "plovik");
    EXPECT_EQ(errorBoxTitle("Plovik"), "Plovik");
}

}  // namespace
}  // namespace plovik
