#include "support/hanging_mount.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include "platform/folder_listing.h"
#include "support/comes_true_within.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using namespace std::chrono_literals;
using testing::comesTrueWithin;
using ::testing::ElementsAre;
using testing::HangingMount;

constexpr auto kShortWait = 200ms;
constexpr auto kPatience = 10s;

// `call` on a thread of its own, left to end by itself, so that a call that never returns holds
// up no test.
template <typename Call>
auto detached(Call call) {
    std::packaged_task<decltype(call())()> task(std::move(call));
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    return result;
}

template <typename T>
bool returnsWithin(std::future<T>& call, std::chrono::milliseconds patience) {
    return call.wait_for(patience) == std::future_status::ready;
}

std::string textOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

auto listingOf(const std::string& folder, EntryKind kind) {
    return detached([folder, kind] { return listFolder(folder, kind); });
}

auto contentOf(const std::string& path) {
    return detached([path] { return textOf(path); });
}

bool isMounted(const std::string& path) {
    std::ifstream mounts("/proc/self/mountinfo");
    const std::string table(std::istreambuf_iterator<char>(mounts), {});
    return table.find(" " + path + " ") != std::string::npos;
}

class HangingMountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const auto& why = HangingMount::whyUnavailable()) {
            GTEST_SKIP() << *why;
        }
        source_.makeFolder("hang");
        source_.write("hang/a.tav", "*Title \"a\"\n");
        source_.makeFolder("music");
        source_.write("music/b.tav", "*Title \"b\"\n");
        source_.write("hang.tav", "*Title \"hang\"\n");
    }

    testing::TempFolder source_;
};

TEST_F(HangingMountTest, ListingTheHangingFolderWaitsWhileTheRestAnswers) {
    HangingMount mount(source_.path(), "hang");
    auto hung = listingOf(mount.pathOf("hang"), EntryKind::PlainFile);
    ASSERT_TRUE(mount.waitForWaitingCalls(1));
    EXPECT_FALSE(returnsWithin(hung, kShortWait));

    auto folders = listingOf(mount.path(), EntryKind::Folder);
    auto files = listingOf(mount.pathOf("music"), EntryKind::PlainFile);
    auto content = contentOf(mount.pathOf("music/b.tav"));
    ASSERT_TRUE(returnsWithin(folders, kPatience) && returnsWithin(files, kPatience) &&
                returnsWithin(content, kPatience));
    EXPECT_THAT(folders.get().value(), ElementsAre("hang", "music"));
    EXPECT_THAT(files.get().value(), ElementsAre("b.tav"));
    EXPECT_EQ(content.get(), "*Title \"b\"\n");

    mount.release();
    EXPECT_TRUE(returnsWithin(hung, kPatience));
    EXPECT_FALSE(isMounted(mount.path()));
}

// Opening answers: it is the read that waits, and then goes on with the file's bytes.
TEST_F(HangingMountTest, ReadingAHangingFileWaitsWhileOtherFilesRead) {
    HangingMount mount(source_.path(), "hang");
    const int file = ::open(mount.pathOf("hang.tav").c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    auto hung = detached([file] {
        std::string bytes(64, '\0');
        bytes.resize(
            static_cast<std::size_t>(std::max(::read(file, bytes.data(), 64), ssize_t{0})));
        return bytes;
    });
    ASSERT_TRUE(mount.waitForWaitingCalls(1));
    EXPECT_FALSE(returnsWithin(hung, kShortWait));

    auto content = contentOf(mount.pathOf("music/b.tav"));
    ASSERT_TRUE(returnsWithin(content, kPatience));
    EXPECT_EQ(content.get(), "*Title \"b\"\n");

    mount.release();
    ASSERT_TRUE(returnsWithin(hung, kPatience));
    EXPECT_EQ(hung.get(), "*Title \"hang\"\n");
    ::close(file);
}

// Forks a process that leaves by exit() while another of its threads waits in a read.
pid_t startLeavingDuringARead(const HangingMount& mount) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int file = ::open(mount.pathOf("hang.tav").c_str(), O_RDONLY);
        std::thread([file] {
            char byte = 0;
            static_cast<void>(::read(file, &byte, 1));
        }).detach();
        std::exit(mount.waitForWaitingCalls(1) ? 0 : 2);
    }
    return child;
}

TEST_F(HangingMountTest, AProcessLeavingDuringAReadEndsWhenInterruptsEndTheCall) {
    HangingMount mount(source_.path(), "hang", HangingMount::Interrupts::EndTheCall);
    const pid_t child = startLeavingDuringARead(mount);
    ASSERT_GT(child, 0);
    int status = -1;
    EXPECT_TRUE(comesTrueWithin(kPatience, [&] { return ::waitpid(child, &status, WNOHANG) > 0; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The system ends a process once all its threads have left, and a thread cannot leave a read
// that the file system has taken until it answers, not even when killed: the process stays a
// zombie that its parent cannot reap. (Under the leak checker, exit() itself waits: it stops
// every thread first.)
TEST_F(HangingMountTest, AProcessLeavingDuringAReadIsHeldUntilTheReleaseWhenInterruptsAreIgnored) {
    HangingMount mount(source_.path(), "hang");
    const pid_t child = startLeavingDuringARead(mount);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(mount.waitForWaitingCalls(1));
    int status = -1;
    const auto reaped = [&] { return ::waitpid(child, &status, WNOHANG) > 0; };
    EXPECT_FALSE(comesTrueWithin(kShortWait, reaped));

    mount.release();
    EXPECT_TRUE(comesTrueWithin(kPatience, reaped));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A test that dies ends its mount's thread, which releases the daemon: the thread that waited
// gets its answer, the process ends, and the daemon unmounts.
TEST_F(HangingMountTest, ATestKilledDuringAWaitingCallEndsAndLeavesNoMount) {
    const testing::TempFolder notes;
    const pid_t child = ::fork();
    if (child == 0) {
        const HangingMount mount(source_.path(), "hang");
        notes.write("mount", mount.path());
        listingOf(mount.pathOf("hang"), EntryKind::PlainFile);
        if (mount.waitForWaitingCalls(1)) {
            notes.write("waiting", "");
        }
        ::pause();
    }
    ASSERT_GT(child, 0);
    EXPECT_TRUE(comesTrueWithin(kPatience,
                                [&] { return std::filesystem::exists(notes.pathOf("waiting")); }));
    ::kill(child, SIGKILL);
    EXPECT_TRUE(comesTrueWithin(kPatience, [&] { return ::waitpid(child, nullptr, WNOHANG) > 0; }));

    const std::string mountPoint = textOf(notes.pathOf("mount"));
    ASSERT_FALSE(mountPoint.empty());
    EXPECT_TRUE(comesTrueWithin(kPatience, [&] { return !isMounted(mountPoint); }));
    std::filesystem::remove_all(std::filesystem::path(mountPoint).parent_path());
}

}  // namespace
}  // namespace plovik
