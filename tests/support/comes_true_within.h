#pragma once

#include <chrono>
#include <thread>

namespace plovik::testing {

// Whether `check` comes true within `patience`, asked again every few milliseconds: for what
// another process or thread brings about in its own time.
template <typename Check>
bool comesTrueWithin(std::chrono::milliseconds patience, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace plovik::testing
