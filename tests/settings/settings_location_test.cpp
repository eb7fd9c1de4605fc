#include "settings/settings_location.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/executable_path.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

namespace fs = std::filesystem;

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

// chooseSettingsPath() as an ordinary user sees it: root may write in every folder, so under root
// it runs in a child process that has become "nobody".
std::string chooseAsUser(const std::string& executable, const std::string& configFolder) {
    if (geteuid() != 0) {
        return chooseSettingsPath(executable, configFolder);
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        const std::string chosen =
            dropped ? chooseSettingsPath(executable, configFolder) : "(still root)";
        const bool written =
            write(pipeEnds[1], chosen.data(), chosen.size()) == static_cast<ssize_t>(chosen.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string chosen;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        chosen.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return chosen;
}

class SettingsLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(dir_, fs::perms::all);
        fs::create_directories(dir_ / "home");
        fs::permissions(dir_ / "home", fs::perms::all);
    }

    // A program folder `name` holding Plovik, and its settings file when `withFile`.
    std::string programIn(const char* name, fs::perms permissions, bool withFile) const {
        const fs::path folder = dir_ / name;
        fs::create_directory(folder);
        if (withFile) {
            std::ofstream(folder / "Plovik.ini") << "[window]\r\n";
        }
        fs::permissions(folder, permissions);
        return (folder / "Plovik").string();
    }

    std::string configFolder() const { return (dir_ / "home/.config/Plovik").string(); }

    const testing::TempFolder folder_;
    const fs::path dir_ = folder_.path();
};

constexpr auto kReadOnly = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;

TEST_F(SettingsLocation, BesideTheProgramWhenItsFileIsThereOrItsFolderIsWritable) {
    const struct {
        const char* name;
        fs::perms permissions;
        bool withFile;
    } cases[] = {
        {"writable", fs::perms::all, false},
        {"portable-copy", kReadOnly, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = programIn(c.name, c.permissions, c.withFile);
        EXPECT_EQ(chooseAsUser(program, configFolder()), program + ".ini");
    }
    EXPECT_FALSE(fs::exists(configFolder()));
}

TEST_F(SettingsLocation, InTheUserConfigFolderForAnInstalledProgram) {
    const std::string program = programIn("bin", kReadOnly, false);
    EXPECT_EQ(chooseAsUser(program, configFolder()), configFolder() + "/Plovik.ini");
    EXPECT_TRUE(fs::is_directory(configFolder()));
}

TEST(SettingsPath, LiesBesideTheRunningProgramInItsBuildFolder) {
    EXPECT_EQ(settingsPath("/nonexistent/config"), executableFolder() + "settings_tests.ini");
}

}  // namespace
}  // namespace plovik
