#include "platform/symlink_target.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace plovik {
namespace {

// A target longer than any first guess at its size comes whole, not cut at the buffer's end.
TEST(SymlinkTarget, GivesTheWholeTargetOfALinkAndNothingForAFile) {
    testing::TempFolder folder;
    for (const std::size_t length : {1, 255, 256, 257, 4000}) {
        const std::string target = "/" + std::string(length - 1, 'x');
        folder.link("link", target);
        EXPECT_EQ(symlinkTarget(folder.pathOf("link")), target) << length;
        std::filesystem::remove(folder.pathOf("link"));
    }
    folder.write("file", "");
    EXPECT_EQ(symlinkTarget(folder.pathOf("file")), std::nullopt);
    EXPECT_EQ(symlinkTarget(folder.pathOf("missing")), std::nullopt);
}

}  // namespace
}  // namespace plovik
