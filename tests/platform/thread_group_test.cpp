#include "platform/thread_group.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <stdexcept>

namespace plovik {
namespace {

// A failure in one thread is kept, the first one only, and told to whoever waits; the others go
// on to their end.
TEST(ThreadGroupTest, KeepsTheFirstFailureAndTellsIt) {
    std::atomic<int> told = 0;
    std::atomic<int> finished = 0;
    ThreadGroup threads([&told] { ++told; });
    EXPECT_EQ(threads.start(4,
                            [&finished](std::size_t ordinal) {
                                if (ordinal == 2) {
                                    throw std::bad_alloc();
                                }
                                ++finished;
                            }),
              4U);
    threads.join();

    EXPECT_EQ(finished.load(), 3);
    EXPECT_EQ(told.load(), 1);
    EXPECT_THROW(std::rethrow_exception(threads.failure()), std::bad_alloc);
}

TEST(ThreadGroupTest, WithoutFailureThereIsNone) {
    ThreadGroup threads;
    threads.start(2, [](std::size_t /*ordinal*/) {});
    threads.join();
    EXPECT_FALSE(threads.failure());
}

// A thread that does not end within the limit is not waited for; once it ends, the group joins.
TEST(ThreadGroupTest, JoinWithinGivesUpOnAThreadThatHangs) {
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    ThreadGroup threads;
    threads.start(2, [released](std::size_t ordinal) {
        if (ordinal == 1) {
            released.wait();
        }
    });
    EXPECT_FALSE(threads.joinWithin(std::chrono::milliseconds(20)));
    letGo.set_value();
    EXPECT_TRUE(threads.joinWithin(std::chrono::seconds(30)));
}

}  // namespace
}  // namespace plovik
