/*
 * Checks how a player is started. The target path is built, then the parameter string is split
 * into words and handed to a detached program, which runs from this test executable's folder and
 * is no child of the test. A player whose name ends in .exe runs through wine found on PATH. The
 * cases also cover paths that cannot start, targets refused for quotes, and a missing working
 * folder. Each test works in its own mkdtemp folder and restores PATH afterwards. The program
 * copied from STAND_IN_PLAYER writes a report file that awaitReport reads back and removes.
 */
#include "player/player_launch.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/executable_path.h"
#include "platform/process_start.h"
#include "player/parameter_string.h"
#include "support/options_at.h"

namespace plovik {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// What a stand-in program wrote about how it was started.
struct Report {
    // The working folder the started program found itself in.
    std::string folder;
    Words arguments;
};

// Waits, within a bound, for the report of the stand-in installed at `program`, and takes it away.
std::optional<Report> awaitReport(const fs::path& program) {
    // The started program writes "<its path>.report", holding its folder and then each argument,
    // every field ending in a NUL.
    const fs::path reportPath = program.string() + ".report";
    // Waits up to 3000 × 10 ms, which is 30 seconds, because the detached program writes its
    // report some time after launchPlayer returns.
    for (int attempt = 0; attempt < 3000 && !fs::exists(reportPath); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(reportPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Report report;
    std::getline(in, report.folder, '\0');
    for (std::string word; std::getline(in, word, '\0');) {
        report.arguments.push_back(word);
    }
    in.close();
    // Removing the report means the next launch of the same program is waited for anew and not
    // read from the old file.
    fs::remove(reportPath);
    return report;
}

std::string ownFolderWithoutSeparator() {
    // executableFolder's result ends in a separator that the reported folder lacks, so the last
    // character is dropped before comparing.
    std::string folder = executableFolder();
    folder.pop_back();
    return folder;
}

// The started program must not stay a child of ours, where it would turn into a zombie.
bool hasNoChildren() {
    // waitpid fails with ECHILD only when the process has no child at all, whether running or a
    // zombie; with one it returns 0 or that child's pid.
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class PlayerLaunch : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX of the buffer in place, so the path is taken from the string
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "plovik-launch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* searchPath = std::getenv("PATH");
        savedSearchPath_ = searchPath == nullptr ? "" : searchPath;
    }

    void TearDown() override {
        setenv("PATH", savedSearchPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // A copy of the stand-in program at `path` (below the test's folder).
    fs::path installStandIn(const fs::path& path) const {
        const fs::path program = dir_ / path;
        fs::create_directories(program.parent_path());
        fs::copy_file(STAND_IN_PLAYER, program);
        return program;
    }

    fs::path writeFile(const fs::path& path, fs::perms permissions) const {
        const fs::path file = dir_ / path;
        // A two-byte file that this system cannot run as a program.
        std::ofstream(file) << "MZ";
        fs::permissions(file, permissions);
        return file;
    }

    void setSearchPath(const fs::path& folder, bool keepTheRest) const {
        // With keepTheRest, the given folder comes ahead of the saved PATH so its wine is found
        // first. Without it, only that folder is searched.
        const std::string rest = keepTheRest ? ":" + savedSearchPath_ : "";
        setenv("PATH", (folder.string() + rest).c_str(), 1);
    }

    fs::path dir_;
    std::string savedSearchPath_;
};

constexpr auto kReadable = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kExecutable = kReadable | fs::perms::owner_exec;

// resultTarget always adds "/", so the root gives "//song.tav". fileListTarget adds one only where
// the folder lacks it, and gives "" for an empty name.
TEST(LaunchTarget, ResultsAlwaysInsertTheSeparatorAndTheFileListNeverDoublesIt) {
    EXPECT_EQ(resultTarget("/data", "song.tav"), "/data/song.tav");
    EXPECT_EQ(resultTarget("/", "song.tav"), "//song.tav");
    EXPECT_EQ(fileListTarget("/data", "song.tav"), "/data/song.tav");
    EXPECT_EQ(fileListTarget("/", "song.tav"), "/song.tav");
    EXPECT_EQ(fileListTarget("/data/", "song.tav"), "/data/song.tav");
    EXPECT_EQ(fileListTarget("/data", ""), "");
}

// Each case launches the same copied program and reads its arguments back. Shell characters reach
// it unchanged as one word, spaces split the target, and double quotes group as
// splitCommandLineWords does. An empty target leaves the switches alone.
TEST_F(PlayerLaunch, PlayerReceivesTheWordsOfTheParameterStringInOwnFolder) {
    const fs::path player = installStandIn("player");
    const struct {
        const char* name;
        std::string parameters;
        Words expected;
    } cases[] = {
        {"no option", parameterString("/data/song.tav", {}), {"/data/song.tav"}},
        {"all nine options",
         parameterString("/data/song.tav", PlayerOptionSet().set()),
         {"/data/song.tav", "*i", "*x", "*p", "*e", "*m", "*f", "*s", "*a", "*o"}},
        {"a mix",
         parameterString("/data/song.tav", optionsAt({0, 2, 8})),
         {"/data/song.tav", "*i", "*p", "*o"}},
        {"spaces split the target",
         parameterString("/data/my song.tav", optionsAt({2})),
         {"/data/my", "song.tav", "*p"}},
        {"shell characters",
         parameterString("/d/it's;$(id)`id`|&<>*?~.tav", {}),
         {"/d/it's;$(id)`id`|&<>*?~.tav"}},
        {"Shift-JIS bytes",
         parameterString("/d/\x95\x5C\x8B\x88\xE9\x9F.tav", {}),
         {"/d/\x95\x5C\x8B\x88\xE9\x9F.tav"}},
        {"double quotes group", parameterString(R"(/d/a"b c"d.tav)", {}), {"/d/ab cd.tav"}},
        {"root of the results", parameterString(resultTarget("/", "song.tav"), {}), {"//song.tav"}},
        {"switches alone", parameterString(fileListTarget("/data", ""), optionsAt({0})), {"*i"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(launchPlayer(player.string(), c.parameters));
        EXPECT_TRUE(hasNoChildren());
        const std::optional<Report> report = awaitReport(player);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->folder, ownFolderWithoutSeparator());
        EXPECT_EQ(report->arguments, c.expected);
    }
}

// Whether or not the .EXE file has the exec bit, it is handed to wine from PATH as wine's first
// argument, followed by the words of the parameter string.
TEST_F(PlayerLaunch, WindowsPlayerRunsThroughWineFromThePath) {
    const fs::path wine = installStandIn("bin/wine");
    setSearchPath(wine.parent_path(), true);
    const struct {
        const char* name;
        fs::perms permissions;
    } cases[] = {
        {"not executable", kReadable},
        {"executable but no program of this system", kExecutable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path player = writeFile("Player.EXE", c.permissions);
        ASSERT_TRUE(launchPlayer(player.string(), "/data/my song.tav *i"));
        const std::optional<Report> report = awaitReport(wine);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->folder, ownFolderWithoutSeparator());
        EXPECT_EQ(report->arguments, (Words{player.string(), "/data/my", "song.tav", "*i"}));
        fs::remove(player);
    }
}

// Each case replaces PATH with one folder of the test's own. "empty" holds no wine, so a Windows
// player cannot start there.
TEST_F(PlayerLaunch, FailsWhenThePlayerCannotBeStarted) {
    installStandIn("bin/wine");
    fs::create_directory(dir_ / "empty");
    writeFile("player", kReadable);
    writeFile("player.exe", kReadable);
    const struct {
        const char* name;
        std::string playerPath;
        const char* searchPath;
    } cases[] = {
        {"empty path", "", "bin"},
        {"no such file", (dir_ / "missing").string(), "bin"},
        {"not executable", (dir_ / "player").string(), "bin"},
        {"a folder", (dir_ / "empty").string(), "bin"},
        {"no wine for a Windows player", (dir_ / "player.exe").string(), "empty"},
        {"no such Windows player", (dir_ / "missing.exe").string(), "bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSearchPath(dir_ / c.searchPath, false);
        EXPECT_FALSE(launchPlayer(c.playerPath, "/data/song.tav"));
        // A failed start must leave no child behind either.
        EXPECT_TRUE(hasNoChildren());
    }
}

// The launch the windows make: a target whose words the player would take for another file is
// refused before anything starts, even with a player that could not start.
TEST_F(PlayerLaunch, OpenWithPlayerStartsRefusesOrFails) {
    // Only the "started" case runs the program, so one report is awaited after the loop.
    const std::string player = installStandIn("player").string();
    const std::string missing = (dir_ / "missing").string();
    using Kind = LaunchOutcome::Kind;
    const struct {
        const char* name;
        std::string playerPath;
        const char* target;
        // An outcome of Failed carries the errno of the failed start, here ENOENT.
        LaunchOutcome outcome;
    } cases[] = {
        {"started", player, "/data/my song.tav", {}},
        {"a quote in the target", player, R"(/d/a"b c"d.tav)", {Kind::RefusedTargetWords}},
        {"refused before the start", missing, R"(/d/a".tav)", {Kind::RefusedTargetWords}},
        {"no such player", missing, "/data/song.tav", {Kind::Failed, ENOENT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The quote check comes before any start, so a target with a quote gives
        // RefusedTargetWords even when the player is missing.
        EXPECT_EQ(openWithPlayer(c.playerPath, c.target, optionsAt({2})), c.outcome);
        EXPECT_TRUE(hasNoChildren());
    }
    const std::optional<Report> report = awaitReport(player);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->arguments, (Words{"/data/my", "song.tav", "*p"}));
}

TEST_F(PlayerLaunch, StartFailsWithoutItsWorkingFolder) {
    const fs::path program = installStandIn("player");
    // The missing working folder makes the start fail and return false.
    EXPECT_FALSE(startDetachedProcess(program.string(), {}, (dir_ / "missing").string()));
    EXPECT_TRUE(hasNoChildren());
}

}  // namespace
}  // namespace plovik
