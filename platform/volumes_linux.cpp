/*
 * Lists the mounted volumes a folder can be on, read from /proc/self/mountinfo and
 * /proc/filesystems, and finds the one that holds a given folder. volumesFromMountInfo keeps
 * network mounts, mounts of types not marked "nodev", and the root. It keys them by mount point,
 * so a later mount on the same point replaces or removes an earlier one, and takes each label from
 * a callback. mountedVolumes supplies that callback from udev's by-label links, falling back to a
 * blkid probe when those links cannot be listed, and drops mount points that are not folders.
 * volumeHolding then picks the innermost mount point holding a folder, and volumeCaption formats a
 * volume for display.
 */
#include <blkid/blkid.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/file_contents.h"
#include "platform/volumes.h"
#include "text/split.h"

namespace plovik {
namespace {

// Mount types taken as network shares: their mount source is kept as the volume's share.
constexpr std::array<std::string_view, 8> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ceph", "9p", "fuse.sshfs",
};

// Far beyond the mount table of any machine.
constexpr std::size_t kSystemTableLimit = std::size_t{16} << 20;

// Replaces each `introducer` followed by `width` digits in `base` with the byte they give.
std::string unescape(std::string_view text, std::string_view introducer, std::size_t width,
                     int base) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // The `width` characters after the introducer, or fewer near the end; the min keeps
        // substr's start within `rest`, so it cannot throw.
        const std::string_view digits =
            rest.substr(std::min(introducer.size(), rest.size()), width);
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        // All must hold: the introducer, exactly `width` characters, and from_chars taking every
        // one, so "\\09" in octal or a short "\\04" at the end stays as written; e.g. "a\\040b"
        // with "\\", 3 and 8 gives 32, a space: "a b".
        if (rest.starts_with(introducer) && digits.size() == width && error == std::errc() &&
            end == digits.data() + digits.size()) {
            result += static_cast<char>(value);
            i += introducer.size() + width;
        } else {
            // Otherwise one byte is copied as it stands and the scan moves on by one, so a lone
            // backslash survives.
            result += text[i++];
        }
    }
    return result;
}

// mountinfo writes a space, tab, newline and backslash in a path as \040, \011, \012, \134.
std::string unescapeOctal(std::string_view field) {
    return unescape(field, "\\", 3, 8);
}

// udev writes unsafe bytes of a label as \xHH.
std::string unescapeHex(std::string_view name) {
    return unescape(name, "\\x", 2, 16);
}

// The types of /proc/filesystems that are not marked "nodev": "nodev\tproc", "\text4".
std::vector<std::string_view> blockDeviceTypes(std::string_view filesystems) {
    std::vector<std::string_view> types;
    for (std::string_view line : splitNonEmpty(filesystems, "\n")) {
        if (!line.starts_with("nodev")) {
            // The type follows the leading whitespace, so "\text4" gives "ext4".
            const std::size_t start = line.find_first_not_of(" \t");
            if (start != std::string_view::npos) {
                types.push_back(line.substr(start));
            }
        }
    }
    return types;
}

// Generic so it serves both the fixed array of network types and the vector of block types.
bool contains(const auto& list, std::string_view item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// The system's tables are small; one that cannot be read lists nothing.
std::string readSystemTable(const char* path) {
    // A table that cannot be read comes back empty, which volumesFromMountInfo turns into the root
    // alone.
    auto bytes = readFileOrEmpty(path, kSystemTableLimit);
    return bytes ? *std::move(bytes) : std::string();
}

// Device path -> label, from the links udev keeps; none at all where udev keeps no links.
std::optional<std::map<std::string, std::string>> labelsByDevice() {
    std::error_code error;
    // The error_code forms never throw; a folder that cannot be opened makes this nullopt, and
    // mountedVolumes then probes each device with blkid instead.
    std::filesystem::directory_iterator entry("/dev/disk/by-label", error);
    if (error) {
        return std::nullopt;
    }
    std::map<std::string, std::string> labels;
    // An error while stepping ends the loop, keeping the labels read so far.
    for (const std::filesystem::directory_iterator end; !error && entry != end;
         entry.increment(error)) {
        std::error_code linkError;
        // Each link is resolved to its device node, the same form canonicalDevice gives a mount
        // source; a link that cannot be resolved is skipped.
        const auto device = std::filesystem::canonical(entry->path(), linkError);
        if (!linkError) {
            // The link's file name is the label, with udev's \xHH escapes undone: "My\x20Disk"
            // becomes "My Disk".
            labels[device.string()] = unescapeHex(entry->path().filename().string());
        }
    }
    return labels;
}

std::string canonicalDevice(const std::string& source) {
    std::error_code error;
    const auto device = std::filesystem::canonical(source, error);
    // A source that cannot be resolved is kept as written, so it finds no label among the links.
    return error ? source : device.string();
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// "/data" holds "/data" and "/data/x", not "/database".
bool holds(std::string_view mountPoint, std::string_view folder) {
    if (!folder.starts_with(mountPoint)) {
        return false;
    }
    // Past the prefix the next character must be a separator, unless the folder is the mount point
    // itself or the mount point already ends with "/" (the root).
    return folder.size() == mountPoint.size() || mountPoint.ends_with('/') ||
           folder[mountPoint.size()] == '/';
}

}  // namespace

std::vector<Volume> volumesFromMountInfo(
    std::string_view mountInfo, std::string_view filesystems,
    const std::function<std::optional<std::string>(const std::string& source)>& labelOf) {
    const std::vector<std::string_view> blockTypes = blockDeviceTypes(filesystems);
    std::map<std::string, Volume> byMountPoint;
    for (std::string_view line : splitNonEmpty(mountInfo, "\n")) {
        // The mount point is the fifth field; optional fields follow until "-", after which come
        // the type and the source.
        const std::vector<std::string_view> fields = splitNonEmpty(line, " ");
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        // Lines with fewer than five fields, or without both type and source after "-", are
        // skipped; with no "-" the separator is end() and the distance is 0.
        if (fields.size() < 5 || std::distance(separator, fields.end()) < 3) {
            continue;
        }
        const std::string_view type = separator[1];
        const bool network = contains(kNetworkTypes, type);
        const std::string source = unescapeOctal(separator[2]);
        // labelOf sees the source unescaped; only a network mount keeps it as the share.
        Volume volume{unescapeOctal(fields[4]), labelOf(source), network ? source : ""};
        // Lines come in mount order, so a later mount on the same point wins: a tmpfs mounted over
        // a disk's mount point erases the disk's entry.
        if (network || contains(blockTypes, type) || volume.mountPoint == "/") {
            byMountPoint[volume.mountPoint] = volume;
        } else {
            byMountPoint.erase(volume.mountPoint);
        }
    }
    // A chroot or a container may list no mount on "/", or have no mount table at all; every
    // folder is still on the root's volume.
    byMountPoint.try_emplace("/", Volume{"/", std::string(), ""});
    std::vector<Volume> volumes;
    volumes.reserve(byMountPoint.size());
    // The map hands the volumes over sorted by mount point; each is moved out, since the map is
    // not used again.
    for (auto& [mountPoint, volume] : byMountPoint) {
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

// With udev, a device without a link has no label.
std::vector<Volume> mountedVolumes() {
    const std::optional<std::map<std::string, std::string>> links = labelsByDevice();
    const auto labelOf = [&links](const std::string& source) -> std::optional<std::string> {
        // A source outside /dev, such as "proc" or a share, gets an empty label rather than none.
        if (!source.starts_with("/dev/")) {
            return std::string();
        }
        const std::string device = canonicalDevice(source);
        // Without udev's links each device is probed, which gives no label at all when the probe
        // fails.
        if (!links) {
            return probeVolumeLabel(device);
        }
        const auto found = links->find(device);
        return found != links->end() ? found->second : std::string();
    };
    std::vector<Volume> volumes = volumesFromMountInfo(
        readSystemTable("/proc/self/mountinfo"), readSystemTable("/proc/filesystems"), labelOf);
    // A mount point that is not a folder, or cannot be checked, is left out.
    std::erase_if(volumes, [](const Volume& volume) { return !isFolder(volume.mountPoint); });
    return volumes;
}

// Probes only the filesystem label on `device`: nullopt when the device cannot be opened or
// probing fails, an empty string when nothing or no label is found.
std::optional<std::string> probeVolumeLabel(const std::string& device) {
    blkid_probe probe = blkid_new_probe_from_filename(device.c_str());
    if (probe == nullptr) {
        return std::nullopt;
    }
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL);
    std::optional<std::string> label;
    const int found = blkid_do_safeprobe(probe);  // 0 found, 1 nothing there, < 0 failed
    const char* value = nullptr;
    if (found == 0 && blkid_probe_lookup_value(probe, "LABEL", &value, nullptr) == 0) {
        // `value` belongs to the probe, so it is copied here before blkid_free_probe.
        label = value;
    } else if (found >= 0) {
        label = std::string();
    }
    blkid_free_probe(probe);
    return label;
}

// The longest holding mount point wins, the innermost mount: for "/data/x" among "/" and "/data"
// it is "/data"; nullopt when none holds the folder, as for a relative path.
std::optional<std::size_t> volumeHolding(const std::vector<Volume>& volumes,
                                         std::string_view folder) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const std::string& mountPoint = volumes[i].mountPoint;
        if (holds(mountPoint, folder) &&
            (!best || mountPoint.size() > volumes[*best].mountPoint.size())) {
            best = i;
        }
    }
    return best;
}

// An unknown label shows as "/ []", an empty one adds nothing, a known one gives "/media/usb
// [Music]"; a share follows after a space.
std::string volumeCaption(const Volume& volume) {
    std::string caption = volume.mountPoint;
    if (!volume.label) {
        caption += " []";
    } else if (!volume.label->empty()) {
        caption += " [" + *volume.label + "]";
    }
    if (!volume.share.empty()) {
        caption += " " + volume.share;
    }
    return caption;
}

}  // namespace plovik
