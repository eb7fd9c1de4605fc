/*
 * Tests the rules that decide whether a file read may be kept and whether a kept entry or folder
 * is trusted later. mayKeep is checked against a settled read, with each case altering one part of
 * it. trustsKeptEntry must refuse any change to the identity. trustedFolderIdentity is checked on
 * real tmpfs and ramfs mounts, which need root.
 */
#include "search/library/kept_entry_trust.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "support/temp_folder.h"
#include "support/tmpfs_mount.h"

namespace plovik {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kStep = 8'000'000;  // two ticks of a 250 Hz clock
// A last change a little off a whole second, so that the step is the clock's alone.
constexpr std::int64_t kChanged = 1000 * kSecond + 123'456'789;

// Both time fields are set to the same value. Device 7 matches settledRead's folderDevice.
FileIdentity fileChangedAt(std::int64_t changedNs) {
    return {.device = 7, .inode = 42, .size = 100, .modifiedNs = changedNs, .changedNs = changedNs};
}

// A read that the rule keeps: leased to the end, unchanged, long after its last change. Each case
// changes one thing of it.
FileRead settledRead() {
    // The read starts one second after the change, far beyond the 8 ms step, with the lease held
    // throughout.
    return {.identity = fileChangedAt(kChanged),
            .folderDevice = 7,
            .startNs = kChanged + kSecond,
            .clockStepNs = kStep,
            .lease = ReadLease::Taken::kHeld,
            .leaseLetGo = false};
}

// change alters a fresh copy of settledRead, and kept is the expected result of mayKeep.
struct KeepCase {
    const char* name;
    std::function<void(FileRead&)> change;
    bool kept;
};

const KeepCase kKeepCases[] = {
    {"leased and settled", [](FileRead&) {}, true},
    {"on another device than the folder", [](FileRead& read) { read.identity.device = 8; }, false},
    {"no lease asked for", [](FileRead& read) { read.lease.reset(); }, false},
    {"refused: open for writing",
     [](FileRead& read) { read.lease = ReadLease::Taken::kRefusedWhileWritten; }, false},
    {"the lease was let go for a writer during the read",
     [](FileRead& read) { read.leaseLetGo = true; }, false},
    {"changed within the clock's step before the read",
     [](FileRead& read) { read.startNs = kChanged + kStep; }, false},
    {"changed just over the clock's step before the read",
     [](FileRead& read) { read.startNs = kChanged + kStep + 1; }, true},
    {"the status changed later than the contents",
     [](FileRead& read) { read.identity.changedNs = read.startNs - 1; }, false},
    {"a whole second's time has a second's step",
     [](FileRead& read) {
         // When a file changes on a whole second, a read one second later still counts as within
         // the step, so it is not kept. The next case keeps a read that starts kStep+1 past that
         // second.
         read.identity = fileChangedAt(1000 * kSecond);
         read.startNs = 1001 * kSecond;
     },
     false},
    {"a whole second's time kept after more than a second",
     [](FileRead& read) {
         read.identity = fileChangedAt(1000 * kSecond);
         read.startNs = 1001 * kSecond + kStep + 1;
     },
     true},
    {"unleasable, still within a longest write",
     [](FileRead& read) {
         // Without a lease, the read must start more than kLongestWriteNs plus kStep after the
         // change. Exactly kLongestWriteNs is still too soon, mirroring the kStep versus kStep+1
         // boundary above.
         read.lease = ReadLease::Taken::kUnavailable;
         read.startNs = kChanged + kLongestWriteNs;
     },
     false},
    {"unleasable, past a longest write",
     [](FileRead& read) {
         read.lease = ReadLease::Taken::kUnavailable;
         read.startNs = kChanged + kLongestWriteNs + kStep + 1;
     },
     true},
};

TEST(KeptEntryTrustTest, KeepsOnlyAReadOfFinalBytesWhoseLaterChangesShow) {
    for (const KeepCase& testCase : kKeepCases) {
        // Each case starts from its own settledRead, so changes never pile up.
        FileRead read = settledRead();
        testCase.change(read);
        EXPECT_EQ(mayKeep(read), testCase.kept) << testCase.name;
    }
}

TEST(KeptEntryTrustTest, TrustsAnEntryOnlyWhileEveryPartOfTheIdentityIsAsKept) {
    const FileIdentity kept = fileChangedAt(kChanged);
    EXPECT_TRUE(trustsKeptEntry(kept, kept));
    // Each lambda bumps one of the five identity fields by one, and any single change must end the
    // trust.
    for (const auto& change : std::initializer_list<std::function<void(FileIdentity&)>>{
             [](FileIdentity& now) { ++now.device; }, [](FileIdentity& now) { ++now.inode; },
             [](FileIdentity& now) { ++now.size; }, [](FileIdentity& now) { ++now.modifiedNs; },
             [](FileIdentity& now) { ++now.changedNs; }}) {
        FileIdentity now = kept;
        change(now);
        EXPECT_FALSE(trustsKeptEntry(kept, now));
    }
}

// A tmpfs keeps exact change times; a ramfs has no way to tell its files' changes apart from the
// rule's list, and is read every time. Mounting needs root.
TEST(KeptEntryTrustTest, TrustsAFolderOnlyOnFileSystemsWithExactChangeTimes) {
    // A tmpfs of 1 << 20 bytes, which is 1 MiB.
    const testing::TmpfsMount tmpfs(1 << 20);
    const testing::TempFolder room;
    room.makeFolder("ramfs");
    // If either mount fails, the test is skipped rather than failed.
    if (tmpfs.mountError() != 0 ||
        ::mount("ramfs", room.pathOf("ramfs").c_str(), "ramfs", 0, nullptr) != 0) {
        GTEST_SKIP() << "mounting needs root";
    }
    const OpenFolder onTmpfs(tmpfs.path());
    const std::optional<FileIdentity> trusted = trustedFolderIdentity(onTmpfs);
    EXPECT_TRUE(trusted.has_value());
    // The trusted identity must equal the folder's own identity. A folder that does not exist
    // yields none.
    EXPECT_EQ(trusted, onTmpfs.identity());
    EXPECT_FALSE(trustedFolderIdentity(OpenFolder(room.pathOf("ramfs"))).has_value());
    EXPECT_FALSE(trustedFolderIdentity(OpenFolder(room.pathOf("missing"))).has_value());
    ::umount2(room.pathOf("ramfs").c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace plovik
