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

// True when any change to the file after `observedAtNs` gives it another identity: its last change
// lies further back than the file system's clock steps, so a later one cannot carry the same time.
bool laterChangesShow(const FileIdentity& identity, std::int64_t observedAtNs);

// Longer than an ordinary write of a file lasts, however slowly its source comes (a program's
// pages swapped out, a disk throttling its writer): a file of another user, which cannot be leased
// (see ReadLease), is kept only once it has stood still this long before it was read.
inline constexpr std::int64_t kLongestWriteNs = std::int64_t{60} * 1'000'000'000;

// True when the folder's file system keeps change times that no program can set, to the clock's
// step: only there does an unchanged identity prove an unchanged file.
bool keepsExactChangeTimes(int folderDescriptor);

}  // namespace plovik
