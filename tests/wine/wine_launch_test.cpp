// Plovik's own launch code starting a real Windows program under Wine, in a Wine prefix of the
// test's own. Wine's first start creates the prefix, which takes a while: every wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/executable_path.h"
#include "player/parameter_string.h"
#include "player/player_launch.h"
#include "player/wine_path.h"
#include "support/options_at.h"
#include "support/temp_folder.h"
#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

namespace fs = std::filesystem;

// What the Windows stand-in wrote about how it was started.
struct Report {
    std::string commandLine;       // UTF-8
    std::string commandLineCp932;  // the same in the code page of a Japanese system
    std::string folder;            // UTF-8
    std::string target;            // "opened" or "not opened"
};

std::optional<Report> awaitReport(const std::string& program) {
    const std::string reportPath = program + ".report";
    for (int attempt = 0; attempt < 2400 && !fs::exists(reportPath); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(reportPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Report report;
    std::getline(in, report.commandLine, '\0');
    std::getline(in, report.commandLineCp932, '\0');
    std::getline(in, report.folder, '\0');
    std::getline(in, report.target, '\0');
    in.close();
    fs::remove(reportPath);
    return report;
}

// Runs a program of Wine's to its end and gives its standard output.
std::string outputOf(const std::vector<std::string>& words) {
    // Standard output goes to a file in a temporary folder, through a spawn file action on
    // descriptor 1. The child is looked up on PATH and gets this process's environment, so the
    // WINEPREFIX set for the suite reaches it.
    const testing::TempFolder io;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, io.pathOf("out").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The child's exit status is not looked at: only its output counts.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        waitpid(child, nullptr, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ostringstream out;
    out << std::ifstream(io.pathOf("out"), std::ios::binary).rdbuf();
    return out.str();
}

class WineLaunch : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testing::TempFolder>();
        setenv("WINEPREFIX", folder_->pathOf("prefix").c_str(), 1);
        fs::create_directories(folder_->pathOf("Tavo Player"));
        fs::copy_file(WINDOWS_STAND_IN, player());
    }
    // Kills the prefix's wineserver and waits for it to end before the temporary folder, prefix
    // included, is removed.
    static void TearDownTestSuite() {
        outputOf({"wineserver", "-k"});
        outputOf({"wineserver", "-w"});
        folder_.reset();
    }

    static std::string player() { return folder_->pathOf("Tavo Player/Tavo.exe"); }

    // A data file below the test's folder, and its full path.
    static std::string dataFile(const std::string& relative) {
        const fs::path path = folder_->pathOf(relative);
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "*Title \"x\"\n";
        return path.string();
    }

    static std::unique_ptr<testing::TempFolder> folder_;
};

std::unique_ptr<testing::TempFolder> WineLaunch::folder_;

TEST_F(WineLaunch, WindowsPlayerSeesTheParameterStringWithAWindowsPathItCanOpen) {
    const struct {
        const char* name;
        std::string target;
        PlayerOptionSet checked;
    } cases[] = {
        {"no option", dataFile("data/song.tav"), {}},
        {"all nine options", dataFile("data/song.tav"), PlayerOptionSet().set()},
        {"spaces in the path", dataFile("my music/a song.tav"), optionsAt({0, 2})},
        {"Japanese names",
         dataFile("\xE6\x9B\xB2/\xE6\x98\xA5\xE3\x81\xAE\xE5\xB0\x8F\xE5\xB7\x9D.tav"),
         optionsAt({2})},
        {"a search result", resultTarget(folder_->pathOf("data"), "song.tav"), optionsAt({8})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(openWithPlayer(player(), c.target, c.checked), LaunchOutcome{});
        const std::optional<Report> report = awaitReport(player());
        ASSERT_TRUE(report);
        const std::string expected = "\"" + wineWindowsPath(player()) + "\" " +
                                     parameterString(wineWindowsPath(c.target), c.checked);
        EXPECT_EQ(report->commandLine, expected);
        // The CP932 field must equal the Shift-JIS form of the same expected line, which matters
        // for the Japanese-names case.
        EXPECT_EQ(report->commandLineCp932, sjis::fromUtf8(expected));
        EXPECT_EQ(report->target, "opened");
        std::string ownFolder = executableFolder();
        ownFolder.pop_back();
        EXPECT_EQ(report->folder, wineWindowsPath(ownFolder));
    }
}

TEST_F(WineLaunch, WindowsPathsAreThoseOfWinepath) {
    const std::string music = folder_->pathOf("music");
    fs::create_directories(music);
    // A dosdevices link maps drive M: onto the music folder, so winepath may give paths under it
    // on that drive, and wineWindowsPath must agree. The win.ini case checks a path inside the
    // prefix's drive_c.
    fs::create_directory_symlink(music, folder_->pathOf("prefix/dosdevices/m:"));
    for (const std::string& path : {dataFile("data/a b.tav"), dataFile("music/\xE6\x98\xA5.tav"),
                                    folder_->pathOf("prefix/drive_c/windows/win.ini")}) {
        // winepath ends its output with a line feed.
        EXPECT_EQ(outputOf({"winepath", "-w", path}), wineWindowsPath(path) + "\n") << path;
    }
}

}  // namespace
}  // namespace plovik
