// Header field listings asked for by a window, over a file system that stops answering: a read
// that hangs holds up neither the owner nor the next request, and its answer, once it comes, is
// dropped.

#include "search/fields/header_field_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/worker_thread.h"
#include "search/fields/header_field_listing.h"
#include "support/comes_true_within.h"
#include "support/hanging_mount.h"
#include "support/process_threads.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using testing::HangingMount;

// Far longer than an answer takes, far shorter than the test's own time limit.
constexpr std::chrono::seconds kAtOnce{5};

// The owner's thread, played by the test's: the calls sent home wait here until it runs them.
class Home {
  public:
    void send(std::function<void()> call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    void runCalls() {
        std::deque<std::function<void()>> calls;
        {
            const std::lock_guard lock(mutex_);
            calls.swap(calls_);
        }
        for (const auto& call : calls) {
            call();
        }
    }

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};

class HeaderFieldRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const auto& why = HangingMount::whyUnavailable()) {
            GTEST_SKIP() << *why;
        }
        source.write("a.tav", "*Title \"answers\"\n");
        source.write("hang.tav", "*Title \"held\"\n");
        // ThreadSanitizer starts a thread of its own with the first thread: it is counted before.
        WorkerThread([] {}, {}).join();
        threadsBefore = testing::threadsOfThisProcess();
        mount.emplace(source.path(), "hang");
        requests.emplace([this](std::function<void()> call) { home.send(std::move(call)); });
    }

    void ask(const std::string& name) {
        requests->ask(
            {.folder = mount->path(),
             .name = name,
             .key = std::nullopt,
             .fields = FieldSet().set(),
             .library = nullptr},
            [this](const HeaderFieldListing& listing) {
                titles.push_back(listing.fields.empty() ? "none" : listing.fields.front().value);
            });
    }
    // Whether `count` answers come, running the calls sent home as they come.
    bool answersCome(std::size_t count) {
        return testing::comesTrueWithin(kAtOnce, [this, count] {
            home.runCalls();
            return titles.size() >= count;
        });
    }
    // Lets the file system answer, waits for the worker it held to end and runs what it sent.
    void releaseTheHeldWorker() {
        mount->release();
        EXPECT_TRUE(testing::comesTrueWithin(
            kAtOnce, [this] { return testing::threadsOfThisProcess() <= threadsBefore; }));
        home.runCalls();
    }

    testing::TempFolder source;
    std::optional<HangingMount> mount;
    std::size_t threadsBefore = 0;
    Home home;
    std::optional<HeaderFieldRequests> requests;
    std::vector<std::string> titles;
};

TEST_F(HeaderFieldRequestsTest, AHangingReadHoldsUpNeitherTheOwnerNorTheNextRequest) {
    ask("hang.tav");
    ASSERT_TRUE(mount->waitForWaitingCalls(1));
    ask("a.tav");
    ASSERT_TRUE(answersCome(1));
    releaseTheHeldWorker();
    EXPECT_EQ(titles, std::vector<std::string>{"answers"});
}

TEST_F(HeaderFieldRequestsTest, ADroppedRequestIsNeverAnswered) {
    ask("hang.tav");
    ASSERT_TRUE(mount->waitForWaitingCalls(1));
    requests->drop();
    releaseTheHeldWorker();
    EXPECT_TRUE(titles.empty());
}

// The owner goes on its own thread, as a window does, while the read still hangs.
TEST_F(HeaderFieldRequestsTest, TheOwnerGoesAtOnceAndHearsNothingAfter) {
    ask("hang.tav");
    ASSERT_TRUE(mount->waitForWaitingCalls(1));
    std::atomic<bool> gone = false;
    std::thread owner([this, &gone] {
        requests.reset();
        gone = true;
    });
    const bool wentAtOnce = testing::comesTrueWithin(kAtOnce, [&gone] { return gone.load(); });
    if (!wentAtOnce) {
        mount->release();
    }
    owner.join();
    EXPECT_TRUE(wentAtOnce);
    releaseTheHeldWorker();
    EXPECT_TRUE(titles.empty());
}

}  // namespace
}  // namespace plovik
