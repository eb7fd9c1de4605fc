#include "platform/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace plovik {
namespace {

using std::chrono::milliseconds;

TEST(WorkerThreadTest, HandsWhatTheWorkThrowsToItsHandlerOnTheThread) {
    std::promise<std::thread::id> failedOn;
    std::thread::id workedOn;
    const WorkerThread thread(
        [&workedOn] {
            workedOn = std::this_thread::get_id();
            throw std::runtime_error("no room");
        },
        [&failedOn](const std::exception_ptr& failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::runtime_error&) {
                failedOn.set_value(std::this_thread::get_id());
            }
        });
    ASSERT_TRUE(thread.started());
    const std::thread::id handlerThread = failedOn.get_future().get();
    thread.join();
    EXPECT_EQ(handlerThread, workedOn);
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_TRUE(thread.hasEnded());
}

// A thread held up is not waited for: letting go returns at once, and the work, holding what it
// uses, still runs to its end afterwards.
TEST(WorkerThreadTest, LettingGoOfAThreadHeldUpDoesNotWaitForIt) {
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::shared_future<void> released = release->get_future().share();
    {
        WorkerThread thread(
            [released, finished] {
                released.wait();
                *finished = true;
            },
            {});
        EXPECT_FALSE(thread.endsWithin(milliseconds(20)));
        EXPECT_FALSE(thread.hasEnded());
    }
    release->set_value();
    for (int i = 0; i < 3000 && !*finished; ++i) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(*finished);
}

// Whoever waits for the end may then take for granted that the work holds nothing any more.
TEST(WorkerThreadTest, WhatTheWorkHoldsIsLetGoBeforeItsEndIsTold) {
    auto held = std::make_shared<int>(0);
    const WorkerThread thread([held] { ++*held; }, [held](const std::exception_ptr&) {});
    thread.join();
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(WorkerThread().hasEnded());
}

}  // namespace
}  // namespace plovik
