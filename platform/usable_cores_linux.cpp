/*
 * Counts the cores in the process's affinity set, or else the hardware's thread count, at least
 * one either way.
 */
#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/usable_cores.h"

namespace plovik {

std::size_t usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return std::max(CPU_COUNT(&cores), 1);
    }
    return std::max(std::thread::hardware_concurrency(), 1U);
}

}  // namespace plovik
