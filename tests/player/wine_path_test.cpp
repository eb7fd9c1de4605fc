/*
 * Checks that wineWindowsPath gives a Unix path the Windows name Wine would show for it, against a
 * throwaway prefix that the fixture builds and points WINEPREFIX at. Its dosdevices links map C:
 * into the prefix, D: to a music folder beside it and Z: to the root. TearDown puts the caller's
 * WINEPREFIX back. The cases cover the deepest covering drive winning, links, names that are empty
 * or relative, a prefix not yet made, and a path no drive covers.
 */
#include "player/wine_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "support/temp_folder.h"

namespace plovik {
namespace {

namespace fs = std::filesystem;

// A Wine prefix of its own, as Wine lays it out: drive C: inside it, Z: for the root, and D: for
// a music folder beside it.
class WinePath : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* prefix = std::getenv("WINEPREFIX");
        // An unset variable is kept as nullopt, so TearDown unsets it again rather than leaving an
        // empty value.
        savedPrefix_ = prefix == nullptr ? std::nullopt : std::optional<std::string>(prefix);
        fs::create_directories(dir_ / "prefix/dosdevices");
        fs::create_directories(dir_ / "prefix/drive_c/Program Files");
        fs::create_directories(dir_ / "music/a b");
        // The target is relative, as in a real prefix, so the C: case passes only if it is read
        // from inside dosdevices.
        fs::create_directory_symlink("../drive_c", dir_ / "prefix/dosdevices/c:");
        fs::create_directory_symlink(dir_ / "music", dir_ / "prefix/dosdevices/d:");
        fs::create_directory_symlink("/", dir_ / "prefix/dosdevices/z:");
        // A link outside the prefix into the music folder, so that a path through it must still
        // come out on D:.
        fs::create_directory_symlink(dir_ / "music", dir_ / "link");
        setenv("WINEPREFIX", (dir_ / "prefix").c_str(), 1);
    }
    void TearDown() override {
        if (savedPrefix_) {
            setenv("WINEPREFIX", savedPrefix_->c_str(), 1);
        } else {
            unsetenv("WINEPREFIX");
        }
    }

    std::string at(const char* relative) const { return (dir_ / relative).string(); }

    // `dir_` as Wine names it through drive Z:.
    std::string onZ(const char* relative) const {
        std::string path = "Z:" + at(relative);
        // For a dir_ of /t, onZ("data/song.tav") gives Z:\t\data\song.tav.
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    const testing::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    std::optional<std::string> savedPrefix_;
};

TEST_F(WinePath, NamesTheFileThroughTheDeepestDriveAboveIt) {
    const struct {
        const char* name;
        std::string unixPath;
        std::string expected;
    } cases[] = {
        {"below the root", at("data/song.tav"), onZ("data/song.tav")},
        {"on a drive of its own", at("music/a b/song.tav"), "D:\\a b\\song.tav"},
        {"through a link to that drive", at("link/song.tav"), "D:\\song.tav"},
        {"inside the prefix", at("prefix/drive_c/Program Files/p.exe"), "C:\\Program Files\\p.exe"},
        {"the search run's root", "//song.tav", "Z:\\\\song.tav"},
        {"Japanese name", at("music/\xE6\x98\xA5.tav"), "D:\\\xE6\x98\xA5.tav"},
        {"no target", "", ""},
        {"relative", "song.tav", "song.tav"},
    };
    // The name goes into each failure message, since the cases share one test.
    for (const auto& c : cases) {
        EXPECT_EQ(wineWindowsPath(c.unixPath), c.expected) << c.name;
    }
}

TEST_F(WinePath, RootIsDriveZBeforeWineCreatesItsPrefix) {
    // Points at a prefix that does not exist, so there is no dosdevices folder to read.
    setenv("WINEPREFIX", at("not-yet").c_str(), 1);
    EXPECT_EQ(wineWindowsPath(at("music/song.tav")), onZ("music/song.tav"));
}

TEST_F(WinePath, PathOutsideEveryDriveTakesWineUnixForm) {
    // With z: gone, no drive covers /srv.
    fs::remove(dir_ / "prefix/dosdevices/z:");
    EXPECT_EQ(wineWindowsPath("/srv/song.tav"), "\\\\?\\unix\\srv\\song.tav");
}

}  // namespace
}  // namespace plovik
