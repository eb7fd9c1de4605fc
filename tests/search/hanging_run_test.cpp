// Runs over a folder on a file system that stops answering, as a network share or a dying disk
// may: a stop ends the run at once from its sink's point of view, and the threads held up inside
// the system are let go once it answers again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "run_host.h"
#include "support/comes_true_within.h"
#include "support/hanging_mount.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using testing::FakeHost;
using testing::HangingMount;
using testing::kStopped;

constexpr std::string_view kTitlePlovik = "*Title \"Plovik\"\n";
// Far longer than a stop takes, far shorter than the test's own time limit.
constexpr std::chrono::seconds kAtOnce{5};

class HangingRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const auto& why = HangingMount::whyUnavailable()) {
            GTEST_SKIP() << *why;
        }
        source.write("a.tav", kTitlePlovik);
        source.makeFolder("b");
        source.write("b/b.tav", kTitlePlovik);
        source.makeFolder("b/hang");
        source.write("b/hang/c.tav", kTitlePlovik);
        source.write("hang.tav", kTitlePlovik);
        source.write("z.tav", kTitlePlovik);
        mount.emplace(source.path(), "hang");
        host.folder = mount->path();
        host.judgingOptions = {.threads = 4};
    }

    // Stops the run once the file system holds one of its calls (and, with `firstTurn`, once the
    // run has come to that turn), and gives whether the run told its end at once; then lets the
    // file system answer, and the run let go of its threads.
    bool stopsAtOnce(std::size_t firstTurn = 0) {
        std::atomic<bool> turnReached = firstTurn == 0;
        EXPECT_TRUE(host.start(run, [&turnReached, firstTurn](std::size_t turn) {
            if (turn >= firstTurn) {
                turnReached = true;
            }
        }));
        EXPECT_TRUE(mount->waitForWaitingCalls(1));
        EXPECT_TRUE(
            testing::comesTrueWithin(kAtOnce, [&turnReached] { return turnReached.load(); }));
        run.requestStop();
        const bool told =
            testing::comesTrueWithin(kAtOnce, [this] { return host.sink->endTold.load(); });
        mount->release();
        run.waitUntilEnded();
        return told;
    }

    testing::TempFolder source;
    std::optional<HangingMount> mount;
    FakeHost host;
    SearchRun run;
};

// As the window lists a tree before its turns: the listing waits for the folder, the stop ends
// the wait.
TEST_F(HangingRunTest, AStopEndsARunWhoseTreeListingHangs) {
    host.tree = true;
    host.counted = true;
    EXPECT_TRUE(stopsAtOnce());
    EXPECT_EQ(host.sink->end, kStopped);
    EXPECT_THAT(host.sink->results, ::testing::IsEmpty());
}

// A tree judged as it is listed, as plovik-find -r does: the hits before the folder are told.
TEST_F(HangingRunTest, AStopEndsARunFedByAHangingTreeListing) {
    host.tree = true;
    EXPECT_TRUE(stopsAtOnce());
    EXPECT_EQ(host.sink->end, kStopped);
}

// The run waits for the verdict on a file whose read hangs; the hits before it stay. The stop
// comes at the hanging file's turn: a judge may hold its read before the run has taken the one
// before.
TEST_F(HangingRunTest, AStopEndsARunWaitingForAFileWhoseReadHangs) {
    host.files = {"a.tav", "hang.tav", "z.tav"};
    host.listedFromTheFolder = true;
    EXPECT_TRUE(stopsAtOnce(1));
    EXPECT_EQ(host.sink->end, kStopped);
    EXPECT_THAT(host.sink->results, ElementsAre("a.tav"));
}

// The run after a stopped one starts at once, while the stopped run's thread is still held up.
TEST_F(HangingRunTest, TheNextRunStartsWhileTheLastOneIsHeldUp) {
    host.files = {"a.tav", "hang.tav"};
    ASSERT_TRUE(host.start(run));
    ASSERT_TRUE(mount->waitForWaitingCalls(1));
    run.requestStop();
    ASSERT_TRUE(testing::comesTrueWithin(kAtOnce, [this] { return host.sink->endTold.load(); }));

    host.files = {"z.tav"};
    ASSERT_TRUE(host.start(run));
    EXPECT_TRUE(testing::comesTrueWithin(kAtOnce, [this] { return host.sink->endTold.load(); }));
    mount->release();
    run.waitUntilEnded();
    EXPECT_THAT(host.sink->results, ElementsAre("z.tav"));
}

}  // namespace
}  // namespace plovik
