#pragma once

#include <cstdint>
#include <optional>

#include "platform/file_identity.h"
#include "platform/open_folder.h"
#include "platform/read_lease.h"

namespace plovik {

// When the header library trusts what it kept of a file, in one place. An identity (device,
// inode, size, modification and status-change times) tells a file's changes only on a file system
// whose status-change times no program can set and which keeps them to the clock's step; there,
// a file's values are kept only when the bytes read were final and any later change gives the
// file another identity; and a kept entry is used only while the file's identity is the kept one.

// Longer than an ordinary write of a file lasts, however slowly its source comes (a program's
// pages swapped out, a disk throttling its writer): a file of another user, which cannot be leased
// (see ReadLease), is kept only once it has stood still this long before it was read.
inline constexpr std::int64_t kLongestWriteNs = std::int64_t{60} * 1'000'000'000;

// The searched folder's identity, when its file system is one whose files may be kept at all:
// ext4, XFS, Btrfs, tmpfs and F2FS.
std::optional<FileIdentity> trustedFolderIdentity(const OpenFolder& folder);

// True when any change to the file after `observedAtNs` gives it another identity: its last
// change lies more than the clock's step before (a second when its time falls on a whole second,
// as on a file system that keeps seconds only), so a later one cannot carry the same time.
bool laterChangesShow(const FileIdentity& identity, std::int64_t observedAtNs,
                      std::int64_t clockStepNs = fileClockStepNs());

// What a judge saw of a file it read, for whether its values may be kept.
struct FileRead {
    FileIdentity identity;                  // as the file was opened
    std::uint64_t folderDevice = 0;         // the searched folder's
    std::int64_t startNs = 0;               // the real-time clock just before the open
    std::int64_t clockStepNs = 0;           // see fileClockStepNs
    std::optional<ReadLease::Taken> lease;  // none when none was asked for
    // A held lease was let go during the read, since a writer waited for it.
    bool leaseLetGo = false;
};

// True when what was read may be kept: a file of the searched folder's device, read under a read
// lease granted as the read began and not let go for a writer during it (so no process had it
// open for writing), or, for a file that cannot be leased, whose last change lies a longest write
// before the read; either way one whose later changes show (see laterChangesShow) from the start
// of the read, since a second change within one step could leave its times as they were.
bool mayKeep(const FileRead& read);

// True when a file whose identity is `now` may be judged by the entry kept with `kept`.
bool trustsKeptEntry(const FileIdentity& kept, const FileIdentity& now);

}  // namespace plovik
