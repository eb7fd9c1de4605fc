#include "search/request/thread_policy.h"

#include <algorithm>

#include "platform/usable_cores.h"

namespace plovik {

// A thread that waits for the disk uses no core, so where the files are not in memory yet 16
// reads in flight take less than half the time of 2; where they are, 16 threads on 2 cores took
// a sixth longer than 2.
JudgingOptions judgingForThisMachine() {
    constexpr std::size_t kReadsInFlight = 16;
    const std::size_t cores = usableCores();
    return {.threads = std::max(cores, kReadsInFlight), .threadsWhileInMemory = cores};
}

std::size_t listingThreadsForThisMachine() {
    return usableCores();
}

}  // namespace plovik
