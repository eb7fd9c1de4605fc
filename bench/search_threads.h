#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace plovik::bench {

// A search's threads (its run, judging and listing threads) are plain threads that bear the
// program's name, while Qt names each of its own; so the search is over on every thread once
// no thread but the main one bears the program's name.

inline std::string threadName(const std::filesystem::path& task) {
    std::ifstream comm(task / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

inline bool searchThreadsRemain() {
    const std::string program = threadName("/proc/self");
    const std::string mainThread = std::to_string(::getpid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() != mainThread && threadName(task.path()) == program) {
            return true;
        }
    }
    return false;
}

// Gives up after a while, so that a thread held by a file system that hangs holds up no more.
inline void waitForSearchThreads() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (searchThreadsRemain() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace plovik::bench
