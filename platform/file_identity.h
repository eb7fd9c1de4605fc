#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace plovik {

// What tells one state of a file from another without reading it: which file it is, its size, and
// the times of its last change of contents and of any change at all, in nanoseconds.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& status);

// The identity of the folder that `path` leads to, links followed; none when it leads to no
// folder.
std::optional<FileIdentity> folderIdentityAt(const std::string& path);

// The real-time clock, which file times are taken from, in nanoseconds.
std::int64_t realTimeNs();

// The step of the kernel's coarse clock, which file times come from, twice over: two changes
// within one tick get the same time, and two ticks leave room for a clock read just before one.
std::int64_t fileClockStepNs();

}  // namespace plovik
