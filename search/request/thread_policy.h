#pragma once

#include <cstddef>

#include "search/request/judging_options.h"

namespace plovik {

// How many threads a run makes, all from the cores this process may run on.

// Judging: the cores, and at least enough for many reads in flight; as many judging as there are
// cores while the files come from memory.
JudgingOptions judgingForThisMachine();

// Listing a tree: a folder listed from memory keeps a core busy.
std::size_t listingThreadsForThisMachine();

}  // namespace plovik
