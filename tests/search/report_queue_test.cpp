#include "search/report/report_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace plovik {
namespace {

using ::testing::ElementsAre;

// A run's thread tells, the window's thread takes: every result arrives once and in order, the
// last progress told is the one taken, and the end comes after every result.
TEST(ReportQueueTest, TheWindowTakesEveryResultInOrderThenTheEnd) {
    std::atomic<int> wakes = 0;
    ReportQueue queue([&wakes] { ++wakes; });
    constexpr std::size_t kResults = 20000;
    std::thread run([&queue] {
        const SearchTerms terms{"key", FieldSet().set()};
        for (std::size_t index = 0; index < kResults; ++index) {
            queue.turn(index, kResults);
            queue.found(std::to_string(index), terms, std::nullopt);
        }
        queue.ended({.stopped = true, .error = std::nullopt});
    });
    std::vector<std::string> results;
    std::optional<RunEnd> end;
    ReportQueue::Progress progress;
    while (!end) {
        ReportQueue::News news = queue.take();
        for (ReportQueue::Found& found : news.results) {
            results.push_back(std::move(found.name));
        }
        progress = news.progress.value_or(progress);
        end = news.end;
    }
    run.join();

    ASSERT_EQ(results.size(), kResults);
    for (std::size_t index = 0; index < kResults; ++index) {
        ASSERT_EQ(results[index], std::to_string(index));
    }
    EXPECT_EQ(progress,
              (ReportQueue::Progress{.listing = false, .index = kResults - 1, .count = kResults}));
    EXPECT_TRUE(end->stopped);
    EXPECT_GE(wakes.load(), 2);
}

// Only the first result since the last take and the end wake the window; once the window goes,
// nothing does.
TEST(ReportQueueTest, WakesForTheFirstResultSinceTheLastTakeAndForTheEnd) {
    int wakes = 0;
    ReportQueue queue([&wakes] { ++wakes; });
    const SearchTerms terms;
    queue.listing(3);
    queue.turn(0, 2);
    EXPECT_EQ(wakes, 0);
    queue.found("a", terms, std::nullopt);
    queue.found("b", terms, std::nullopt);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queue.take().results.size(), 2U);
    queue.found("c", terms, std::nullopt);
    EXPECT_EQ(wakes, 2);
    queue.ended({});
    EXPECT_EQ(wakes, 3);

    const ReportQueue::News news = queue.take();
    EXPECT_EQ(news.results.size(), 1U);
    EXPECT_EQ(news.end, RunEnd{});
    EXPECT_FALSE(queue.take().end);

    queue.stopWaking();
    queue.found("d", terms, std::nullopt);
    queue.ended({});
    EXPECT_EQ(wakes, 3);
}

}  // namespace
}  // namespace plovik
