#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "platform/file_identity.h"

namespace plovik {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

// File times come from the kernel's coarse clock, which moves once a tick: two changes within one
// tick get the same time. Two ticks leave room for a clock read just before a tick.
std::int64_t clockStepNs() {
    static const std::int64_t step = [] {
        timespec resolution{};
        clock_getres(CLOCK_REALTIME_COARSE, &resolution);
        return 2 * std::max<std::int64_t>(nanoseconds(resolution), 1);
    }();
    return step;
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

// A time on a whole second may come from a file system that keeps seconds only (an ext4 made with
// small inodes): its step is then a second.
bool laterChangesShow(const FileIdentity& identity, std::int64_t observedAtNs) {
    const std::int64_t last = std::max(identity.modifiedNs, identity.changedNs);
    const std::int64_t step = clockStepNs() + (last % kNsPerSecond == 0 ? kNsPerSecond : 0);
    return observedAtNs - last > step;
}

bool keepsExactChangeTimes(int folderDescriptor) {
    constexpr std::array<long, 5> kExact = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                            TMPFS_MAGIC, F2FS_SUPER_MAGIC};
    struct statfs system {};
    if (fstatfs(folderDescriptor, &system) != 0) {
        return false;
    }
    return std::find(kExact.begin(), kExact.end(), static_cast<long>(system.f_type)) !=
           kExact.end();
}

}  // namespace plovik
