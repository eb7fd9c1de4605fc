#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// A mounted file system that holds the user's files, the Linux counterpart of a drive.
struct Volume {
    std::string mountPoint;            // as the file system spells it
    std::optional<std::string> label;  // empty when it has none; none when it cannot be read
    std::string share;                 // the source of a network file system, empty otherwise

    bool operator==(const Volume&) const = default;
};

// The volumes of /proc/self/mountinfo that hold real file systems: those that need a block
// device by /proc/filesystems, network file systems, and the root whatever its type, without a
// label where the table lists no mount on it. `labelOf` gives the label of a mount's source as
// Volume::label holds it. Sorted by mount point; of two mounts on one point the later one, which
// is the one visible.
std::vector<Volume> volumesFromMountInfo(
    std::string_view mountInfo, std::string_view filesystems,
    const std::function<std::optional<std::string>(const std::string& source)>& labelOf);

// The volumes of this system, leaving out mount points that are not folders (files bound over
// files). Labels come from the links of /dev/disk/by-label, or where udev keeps none from the
// devices themselves (probeVolumeLabel).
std::vector<Volume> mountedVolumes();

// The label of the file system on `device` (a block device, or an image file), read from the
// file system itself: empty when it has none, none when the device cannot be read.
std::optional<std::string> probeVolumeLabel(const std::string& device);

// The position of the volume that holds `folder` (an absolute path): the longest mount point
// that is `folder` or one of its parents. Empty when none is.
std::optional<std::size_t> volumeHolding(const std::vector<Volume>& volumes,
                                         std::string_view folder);

// How the drive box shows a volume: its mount point, then its label in square brackets (empty
// brackets when the label cannot be read) and the share of a network file system.
std::string volumeCaption(const Volume& volume);

}  // namespace plovik
