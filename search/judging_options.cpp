#include "search/judging_options.h"

#include <algorithm>
#include <thread>

namespace plovik {
namespace {

std::size_t cores() {
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

}  // namespace

// A thread that waits for the disk uses no core, so where the files are not in memory yet 16
// reads in flight take less than half the time of 2; where they are, 16 threads on 2 cores took
// a sixth longer than 2.
JudgingOptions judgingForThisMachine() {
    constexpr std::size_t kReadsInFlight = 16;
    return {.threads = std::max(cores(), kReadsInFlight), .threadsWhileInMemory = cores()};
}

}  // namespace plovik
