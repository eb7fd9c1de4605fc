#include "platform/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include "support/bounded_child.h"

namespace plovik {
namespace {

// Pinned to one core, as `taskset -c 0` would, the process counts one, whatever the machine has.
TEST(UsableCoresTest, FollowTheAffinity) {
    EXPECT_GE(usableCores(), 1U);
    EXPECT_TRUE(testing::passesWithin(10, [] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        return ::sched_setaffinity(0, sizeof one, &one) == 0 && usableCores() == 1;
    }));
}

}  // namespace
}  // namespace plovik
