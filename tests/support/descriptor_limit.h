#pragma once

#include <sys/resource.h>

namespace plovik::testing {

// Lowers the descriptors this process may hold to `limit`, as `ulimit -n` does; for a child
// process, the test's own limit untouched.
inline bool lowerDescriptorLimit(rlim_t limit) {
    rlimit descriptors{};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) != 0) {
        return false;
    }
    descriptors.rlim_cur = limit;
    return ::setrlimit(RLIMIT_NOFILE, &descriptors) == 0;
}

}  // namespace plovik::testing
