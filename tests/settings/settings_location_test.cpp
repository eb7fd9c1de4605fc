/*
 * Tests where the settings file goes. settingsPathFor swaps the extension of the program's name,
 * and isInstalledProgram tells installed places from others. chooseSettingsPath is run in
 * temporary folders as root and as an unprivileged user, and it picks either the folder beside the
 * program or the user's config folder. chooseAs runs a pick in a forked child that switches user
 * and sends its answer back through a pipe.
 */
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

// Only the last extension of the file name goes. A dot in a folder name is kept, a leading dot
// starts no extension, and a bare trailing dot counts as an empty one.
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

// The match is by whole folders: /usrlocal is not /usr, and neither a subfolder nor the parent of
// the configured prefix counts.
TEST(IsInstalledProgram, HoldsForTheSystemsFoldersAndTheConfiguredPrefix) {
    const struct {
        const char* executable;
        bool installed;
    } cases[] = {
        {"/usr/bin/Plovik", true},
        {"/usr/local/bin/Plovik", true},
        {"/usr/Plovik", true},
        {"/opt/plovik/bin/Plovik", true},
        {"/opt/plovik/bin/sub/Plovik", false},
        {"/opt/plovik/Plovik", false},
        {"/usrlocal/bin/Plovik", false},
        {"/home/me/plovik/build/release/ui/Plovik", false},
        {"/Plovik", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isInstalledProgram(c.executable, "/opt/plovik/bin/"), c.installed)
            << c.executable;
    }
}

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;

// chooseSettingsPath() as `user` sees it: root may write in every folder, so the other user is
// "nobody", in a child process. A test run that is not root's is both users.
std::string chooseAs(uid_t user, const std::string& executable, bool installed,
                     const std::string& configFolder) {
    if (geteuid() != 0) {
        return chooseSettingsPath(executable, installed, configFolder);
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group is dropped before the user, since a process that is no longer root may not
        // change its group.
        const bool dropped = user == kRoot || (setgid(user) == 0 && setuid(user) == 0);
        const std::string chosen =
            dropped ? chooseSettingsPath(executable, installed, configFolder) : "(still root)";
        const bool written =
            write(pipeEnds[1], chosen.data(), chosen.size()) == static_cast<ssize_t>(chosen.size());
        // _exit runs no atexit handlers or static destructors in the child.
        _exit(written ? 0 : 1);
    }
    // The parent closes its write end, so read sees end of file once the child exits.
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
        // Full permissions on the temp folder and both homes let nobody make its config folder
        // there.
        fs::permissions(dir_, fs::perms::all);
        for (const char* home : {"root", "user"}) {
            fs::create_directories(dir_ / home);
            fs::permissions(dir_ / home, fs::perms::all);
        }
    }

    // A program folder `name` holding Plovik, and its settings file when `withFile`.
    std::string programIn(const char* name, fs::perms permissions, bool withFile) const {
        const fs::path folder = dir_ / name;
        fs::create_directory(folder);
        if (withFile) {
            // The file is written before the permissions are set, so that a read-only folder can
            // still hold one. The program itself is never created, only its path.
            std::ofstream(folder / "Plovik.ini") << "[window]\r\n";
        }
        fs::permissions(folder, permissions);
        return (folder / "Plovik").string();
    }

    std::string configFolderOf(uid_t user) const {
        return (dir_ / (user == kRoot ? "root" : "user") / ".config/Plovik").string();
    }

    std::string chosenFor(uid_t user, const std::string& program, bool installed) const {
        return chooseAs(user, program, installed, configFolderOf(user));
    }

    const testing::TempFolder folder_;
    // dir_ is declared after folder_ so that folder_ is constructed first.
    const fs::path dir_ = folder_.path();
};

constexpr auto kReadOnly = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
// With no write bit even for the owner, only root may write there, which the roots-own case relies
// on.
constexpr auto kNoOneWrites = kReadOnly & ~fs::perms::owner_write;

// A copy run from its build folder or a folder of the user's keeps its settings with it.
TEST_F(SettingsLocation, APortableCopyKeepsItsFileBesideItWhenItIsThereOrMayBeWritten) {
    const struct {
        const char* name;
        fs::perms permissions;
        bool withFile;
        uid_t user;
        bool beside;
    } cases[] = {
        {"writable", fs::perms::all, false, kNobody, true},
        {"portable-copy", kReadOnly, true, kNobody, true},
        {"read-only", kNoOneWrites, false, kNobody, false},
        {"roots-own", kNoOneWrites, false, kRoot, true},
    };
    for (const auto& c : cases) {
        // A run without root cannot act as root, so root's case is skipped.
        if (c.user == kRoot && geteuid() != 0) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const std::string program = programIn(c.name, c.permissions, c.withFile);
        // Beside means the program's path plus .ini, such as writable/Plovik.ini; otherwise the
        // file goes in the user's config folder.
        EXPECT_EQ(chosenFor(c.user, program, false),
                  c.beside ? program + ".ini" : configFolderOf(c.user) + "/Plovik.ini");
    }
}

// Root closing an installed Plovik, then another user starting it: each has a file of their own,
// and nothing is written beside the program, where root could write. A file an earlier version
// left there is ignored.
TEST_F(SettingsLocation, AnInstalledProgramUsesEachUsersConfigFolderRootsToo) {
    const std::string program = programIn("bin", fs::perms::all, false);
    const std::string rootsFile = chosenFor(kRoot, program, true);
    EXPECT_EQ(rootsFile, configFolderOf(kRoot) + "/Plovik.ini");
    // Choosing the config folder also creates it.
    EXPECT_TRUE(fs::is_directory(configFolderOf(kRoot)));
    std::ofstream(rootsFile) << "[window]\r\n";
    // Neither root's file nor one beside the program may sway the other user's pick.
    std::ofstream(program + ".ini") << "[window]\r\n";

    EXPECT_EQ(chosenFor(kNobody, program, true), configFolderOf(kNobody) + "/Plovik.ini");
    EXPECT_TRUE(fs::is_directory(configFolderOf(kNobody)));
}

TEST(SettingsPath, LiesBesideTheRunningProgramInItsBuildFolder) {
    // The config folder given does not exist, and the test binary runs from its build folder, so
    // the file goes beside it.
    EXPECT_EQ(settingsPath("/nonexistent/config"), executableFolder() + "settings_tests.ini");
}

}  // namespace
}  // namespace plovik
