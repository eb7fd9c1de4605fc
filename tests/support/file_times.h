#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/file_identity.h"

namespace plovik::testing {

// Writes `bytes` over the file at `path` and gives it back the access and modification times of
// `times`, as a program that hides its changes would: only the status-change time, which no
// program can set, then tells of the write. False when the file could not be written.
inline bool writeWithTimesOf(const std::string& path, std::string_view bytes,
                             const struct stat& times) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    const timespec accessedAndModified[2] = {times.st_atim, times.st_mtim};
    return ::utimensat(AT_FDCWD, path.c_str(), accessedAndModified, 0) == 0;
}

// Waits until every file below `folder` has stood still long enough for a search to keep its
// values: two ticks of the coarse clock that file times come from, and a second more for a time
// on a whole second, which may be of a file system that keeps seconds only.
inline void waitUntilStill(const std::string& folder) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    constexpr std::int64_t kMargin = 1'000'000;
    timespec tick{};
    clock_getres(CLOCK_REALTIME_COARSE, &tick);
    const std::int64_t still = 2 * (std::int64_t{tick.tv_sec} * kSecond + tick.tv_nsec) + kMargin;
    std::int64_t until = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) == 0) {
            const FileIdentity identity = identityOf(status);
            const std::int64_t last = std::max(identity.modifiedNs, identity.changedNs);
            until = std::max(until, last + still + (last % kSecond == 0 ? kSecond : 0));
        }
    }
    while (realTimeNs() <= until) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(until - realTimeNs() + 1));
    }
}

}  // namespace plovik::testing
