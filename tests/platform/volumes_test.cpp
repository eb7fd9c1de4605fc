/*
 * Checks how mount-table text becomes a list of Volumes and how that list is used.
 * volumesFromMountInfo keeps a mount only if its type is listed without "nodev" in the file-system
 * table, or is a network or fuse type, or is mounted on "/". It sorts the result by mount point,
 * gives labels from the lookup it is passed, and gives a share for network sources. volumeHolding
 * and volumeCaption work on that list, and probeVolumeLabel reads labels from real ext2 images.
 */
#include "platform/volumes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

namespace plovik {

// Lets gtest print a Volume in failure messages, showing an unreadable (nullopt) label as
// "(unreadable)".
void PrintTo(const Volume& volume, std::ostream* out) {
    *out << '{' << volume.mountPoint << ", " << volume.label.value_or("(unreadable)") << ", "
         << volume.share << '}';
}

namespace {

// Laid out like a file-system table: a "nodev" field marks a type with no block device, and a line
// starting with a bare tab marks one that has a device.
constexpr std::string_view kFilesystems =
    "nodev\tsysfs\nnodev\ttmpfs\nnodev\tproc\n\text4\n\tvfat\nnodev\toverlay\nnodev\tnfs4\n"
    "\tfuseblk\nnodev\tfuse\n";

// Gives one source a label and another no readable label (nullopt); every other source gets the
// empty label.
std::optional<std::string> labelOf(const std::string& source) {
    const std::map<std::string, std::optional<std::string>> labels = {{"/dev/sdb1", "USB STICK"},
                                                                      {"/dev/sdc1", std::nullopt}};
    const auto found = labels.find(source);
    return found != labels.end() ? found->second : "";
}

std::vector<Volume> volumesOf(std::string_view mountInfo) {
    return volumesFromMountInfo(mountInfo, kFilesystems, labelOf);
}

// ext4, vfat and fuseblk come from devices and keep an empty share, while nfs4 and fuse.sshfs keep
// their source as the share. proc and tmpfs are dropped, and the escaped "\040" in a mount point
// becomes a space.
TEST(VolumesTest, KeepsRealAndNetworkFileSystemsSortedByMountPoint) {
    const std::string mountInfo =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
        "40 27 8:17 / /media/usb\\040stick rw shared:5 - vfat /dev/sdb1 rw\n"
        "41 27 0:40 / /mnt/music rw - nfs4 nas:/export/music rw\n"
        "42 27 0:41 / /mnt/ssh rw - fuse.sshfs user@host:/home rw\n"
        "43 27 8:33 / /mnt/win rw - fuseblk /dev/sdc1 rw\n";
    const std::vector<Volume> expected = {
        {"/", "", ""},
        {"/media/usb stick", "USB STICK", ""},
        {"/mnt/music", "", "nas:/export/music"},
        {"/mnt/ssh", "", "user@host:/home"},
        {"/mnt/win", std::nullopt, ""},
    };
    EXPECT_EQ(volumesOf(mountInfo), expected);
}

// /data is mounted twice, and the later tmpfs mount hides the earlier ext4 one, so /data is left
// out. The overlay root is kept, and the line that cannot be parsed is skipped.
TEST(VolumesTest, RootCountsWhateverItsTypeAndTheLaterMountOnAPointWins) {
    const std::string mountInfo =
        "1 0 0:30 / / rw - overlay overlay rw\n"
        "2 1 8:1 / /data rw - ext4 /dev/sda1 rw\n"
        "3 1 0:31 / /data rw - tmpfs tmpfs rw\n"
        "4 1 8:2 / /home rw - ext4 /dev/sda2 rw\n"
        "malformed line\n";
    EXPECT_EQ(volumesOf(mountInfo), (std::vector<Volume>{{"/", "", ""}, {"/home", "", ""}}));
}

// A chroot lists only the mounts below its own root, and may have no mount table at all; the
// drive box must still hold the volume of the folder shown.
TEST(VolumesTest, RootIsListedWhereTheTableHasNoMountOnIt) {
    const std::vector<std::pair<std::string, std::vector<Volume>>> cases = {
        {"", {{"/", "", ""}}},
        {"21 27 0:20 / /proc rw - proc proc rw\n25 23 0:23 / /tmp rw - tmpfs tmpfs rw\n",
         {{"/", "", ""}}},
        {"40 27 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n",
         {{"/", "", ""}, {"/media/usb", "USB STICK", ""}}},
    };
    for (const auto& [mountInfo, expected] : cases) {
        const std::vector<Volume> volumes = volumesOf(mountInfo);
        EXPECT_EQ(volumes, expected) << mountInfo;
        // Index 0 is the added root, which holds any absolute folder.
        EXPECT_EQ(volumeHolding(volumes, "/srv/music"), 0) << mountInfo;
    }
}

TEST(VolumesTest, VolumeHoldingIsTheLongestMountPointAboveTheFolder) {
    // A mount point holds a folder only at a path-component boundary, so "/database" and
    // "/data/musical" do not match "/data" and "/data/music" by prefix. Where no mount point holds
    // the folder, the answer is nullopt.
    const std::vector<Volume> volumes = {{"/", "", ""}, {"/data", "", ""}, {"/data/music", "", ""}};
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        {"/", 0},         {"/etc", 0},        {"/data", 1},           {"/data/x", 1},
        {"/database", 0}, {"/data/music", 2}, {"/data/music/a/b", 2}, {"/data/musical", 1},
    };
    for (const auto& [folder, expected] : cases) {
        EXPECT_EQ(volumeHolding(volumes, folder), expected) << folder;
    }
    EXPECT_EQ(volumeHolding({{"/data", "", ""}}, "/etc"), std::nullopt);
}

TEST(VolumesTest, CaptionShowsLabelAndShare) {
    // An empty label adds nothing, a nullopt label shows as empty brackets, and a share follows
    // after a space.
    EXPECT_EQ(volumeCaption({"/", "", ""}), "/");
    EXPECT_EQ(volumeCaption({"/media/usb", "MUSIC", ""}), "/media/usb [MUSIC]");
    EXPECT_EQ(volumeCaption({"/mnt/nas", "", "//nas/share"}), "/mnt/nas //nas/share");
    EXPECT_EQ(volumeCaption({"/media/cd", std::nullopt, ""}), "/media/cd []");
}

// Real file systems made by mke2fs in image files, probed as a device would be.
TEST(VolumesTest, ProbeReadsTheLabelFromTheFileSystem) {
    // The process id keeps parallel test runs from sharing images.
    const std::string folder = testing::TempDir() + "plovik_volumes_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const auto makeImage = [&folder](const std::string& name, const std::string& options) {
        const std::string image = folder + "/" + name;
        // -F lets mke2fs write into a plain file, and 256 is the size in blocks.
        const std::string command = "mke2fs -q -F -t ext2 " + options + " " + image + " 256";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return image;
    };
    EXPECT_EQ(probeVolumeLabel(makeImage("labelled", "-L MUSIC")), "MUSIC");
    // A label with bytes outside ASCII comes back byte for byte.
    EXPECT_EQ(probeVolumeLabel(makeImage("sjis", "-L '\x89\xB9\x8A\x79'")), "\x89\xB9\x8A\x79");
    EXPECT_EQ(probeVolumeLabel(makeImage("unlabelled", "")), "");
    std::ofstream(folder + "/zeros", std::ios::binary) << std::string(65536, '\0');
    EXPECT_EQ(probeVolumeLabel(folder + "/zeros"), "");  // no file system, so no label
    // A file that cannot be opened gives nullopt, not an empty label.
    EXPECT_EQ(probeVolumeLabel(folder + "/missing"), std::nullopt);
    std::filesystem::remove_all(folder);
}

TEST(VolumesTest, ThisSystemHasItsRoot) {
    const std::vector<Volume> volumes = mountedVolumes();
    ASSERT_FALSE(volumes.empty());
    // Because the list is sorted by mount point, "/" comes first.
    EXPECT_EQ(volumes.front().mountPoint, "/");
}

}  // namespace
}  // namespace plovik
