/*
 * Turns stat results into file identities, with both file times as signed nanoseconds, and reads
 * the real-time clock and the coarse clock's step in the same unit.
 */
#include <algorithm>
#include <ctime>

#include "platform/file_identity.h"

namespace plovik {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t nanoseconds(const timespec& time) {
    // For example, 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

}  // namespace

FileIdentity identityOf(const struct stat& status) {
    return {
        .device = static_cast<std::uint64_t>(status.st_dev),
        .inode = static_cast<std::uint64_t>(status.st_ino),
        .size = static_cast<std::uint64_t>(status.st_size),
        .modifiedNs = nanoseconds(status.st_mtim),
        .changedNs = nanoseconds(status.st_ctim),
    };
}

std::optional<FileIdentity> folderIdentityAt(const std::string& path) {
    struct stat status {};
    // A path that is missing or that leads to something other than a folder gives no identity.
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::int64_t realTimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

std::int64_t fileClockStepNs() {
    // The step is worked out on the first call and then kept; a resolution of zero counts as 1 ns,
    // so the step is never below 2.
    static const std::int64_t step = [] {
        timespec resolution{};
        clock_getres(CLOCK_REALTIME_COARSE, &resolution);
        return 2 * std::max<std::int64_t>(nanoseconds(resolution), 1);
    }();
    return step;
}

}  // namespace plovik
