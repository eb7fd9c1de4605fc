#pragma once

#include <cstddef>

namespace plovik {

// The cores this process may run on (its CPU affinity, as `taskset` sets it), at least one: more
// threads than that only take turns on them.
std::size_t usableCores();

}  // namespace plovik
