#include "search/judging_options.h"

#include <algorithm>
#include <thread>

namespace plovik {

// A thread that waits for the disk uses no core, so where the files are not in memory yet 16
// reads in flight take less than half the time of 2; where they are, threads beyond the cores
// only wait their turn, at no cost that the benchmark can tell.
std::size_t judgingThreadsForThisMachine() {
    constexpr std::size_t kReadsInFlight = 16;
    return std::max<std::size_t>(std::thread::hardware_concurrency(), kReadsInFlight);
}

}  // namespace plovik
