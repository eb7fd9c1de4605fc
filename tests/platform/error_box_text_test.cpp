/*
 * Checks that errorBoxText ends a message with a full stop as needed, and that errorBoxTitle takes
 * the title from a program path.
 */
#include "platform/error_box_text.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

TEST(ErrorBoxText, AddsFullStopUnlessMessageEndsAtOrBelowIt) {
    // ')' and '-' lie at or below '.', so those messages stay unchanged; '/' lies above it and
    // gets the stop.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"ファイルが見つかりません", "ファイルが見つかりません."},
        {"I/O エラー (5)", "I/O エラー (5)"},
        {"done.", "done."},
        {"a-", "a-"},
        {"a/", "a/."},
        {"", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
    }
}

TEST(ErrorBoxTitle, CutsAtFirstDotAndLowersAllButFirstCharacter) {
    EXPECT_EQ(errorBoxTitle("/opt/bin/PLOVIK"), "Plovik");
    // Only the file name is cut at its first dot, not the folder "a.b".
    EXPECT_EQ(errorBoxTitle("/a.b/plovik.exe.old"), "plovik");
    EXPECT_EQ(errorBoxTitle("Plovik"), "Plovik");
}

}  // namespace
}  // namespace plovik
