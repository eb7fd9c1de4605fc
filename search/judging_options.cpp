#include "search/judging_options.h"

#include <algorithm>
#include <thread>

namespace plovik {

std::size_t judgingThreadsForThisMachine() {
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

}  // namespace plovik
