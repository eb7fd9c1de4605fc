#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>

namespace plovik::testing {

// The threads of this process, as the system counts them: a thread the system held up is gone
// from the count once it has ended, joined or not.
inline std::size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace plovik::testing
