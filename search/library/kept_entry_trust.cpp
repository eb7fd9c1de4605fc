/*
 * Decides when read values may be kept and when a kept entry may be used: a folder counts only on
 * a listed file system, each read is judged by its lease and by laterChangesShow, and a kept entry
 * is used only while the identity equals the kept one.
 */
#include "search/library/kept_entry_trust.h"

#include <linux/magic.h>

#include <algorithm>
#include <array>

namespace plovik {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

}  // namespace

bool laterChangesShow(const FileIdentity& identity, std::int64_t observedAtNs,
                      std::int64_t clockStepNs) {
    const std::int64_t last = std::max(identity.modifiedNs, identity.changedNs);
    // Example: with a step of 4 ms and a last change at exactly 10 s, the step becomes 1.004 s, so
    // the observation must come after 11.004 s.
    const std::int64_t step = clockStepNs + (last % kNsPerSecond == 0 ? kNsPerSecond : 0);
    return observedAtNs - last > step;
}

std::optional<FileIdentity> trustedFolderIdentity(const OpenFolder& folder) {
    constexpr std::array<long, 5> kExact = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                            TMPFS_MAGIC, F2FS_SUPER_MAGIC};
    const std::optional<long> type = folder.fileSystemType();
    if (!type || std::find(kExact.begin(), kExact.end(), *type) == kExact.end()) {
        return std::nullopt;
    }
    return folder.identity();
}

bool mayKeep(const FileRead& read) {
    if (!read.lease || read.identity.device != read.folderDevice) {
        return false;
    }
    switch (*read.lease) {
        case ReadLease::Taken::kHeld:
            return !read.leaseLetGo &&
                   laterChangesShow(read.identity, read.startNs, read.clockStepNs);
        case ReadLease::Taken::kUnavailable:
            // With no lease, the file must have stood still a longest write plus the step before
            // the read began.
            return laterChangesShow(read.identity, read.startNs - kLongestWriteNs,
                                    read.clockStepNs);
        case ReadLease::Taken::kRefusedWhileWritten:
            return false;
    }
    return false;
}

bool trustsKeptEntry(const FileIdentity& kept, const FileIdentity& now) {
    return kept == now;
}

}  // namespace plovik
