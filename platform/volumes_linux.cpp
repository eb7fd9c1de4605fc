#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/volumes.h"

namespace plovik {
namespace {

constexpr std::array<std::string_view, 8> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ceph", "9p", "fuse.sshfs",
};

// Replaces each `introducer` followed by `width` digits in `base` with the byte they give.
std::string unescape(std::string_view text, std::string_view introducer, std::size_t width,
                     int base) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const std::string_view digits =
            rest.substr(std::min(introducer.size(), rest.size()), width);
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        if (rest.starts_with(introducer) && digits.size() == width && error == std::errc() &&
            end == digits.data() + digits.size()) {
            result += static_cast<char>(value);
            i += introducer.size() + width;
        } else {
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

// The non-empty pieces of `text` between separators.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// The types of /proc/filesystems that are not marked "nodev": "nodev\tproc", "\text4".
std::vector<std::string_view> blockDeviceTypes(std::string_view filesystems) {
    std::vector<std::string_view> types;
    for (std::string_view line : split(filesystems, '\n')) {
        if (!line.starts_with("nodev")) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start != std::string_view::npos) {
                types.push_back(line.substr(start));
            }
        }
    }
    return types;
}

bool contains(const auto& list, std::string_view item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

std::string readWholeFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Device path -> label, from the links udev keeps.
std::map<std::string, std::string> labelsByDevice() {
    std::map<std::string, std::string> labels;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/dev/disk/by-label", error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code linkError;
        const auto device = std::filesystem::canonical(entry->path(), linkError);
        if (!linkError) {
            labels[device.string()] = unescapeHex(entry->path().filename().string());
        }
    }
    return labels;
}

std::string canonicalDevice(const std::string& source) {
    std::error_code error;
    const auto device = std::filesystem::canonical(source, error);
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
    return folder.size() == mountPoint.size() || mountPoint.ends_with('/') ||
           folder[mountPoint.size()] == '/';
}

}  // namespace

std::vector<Volume> volumesFromMountInfo(
    std::string_view mountInfo, std::string_view filesystems,
    const std::function<std::string(const std::string& source)>& labelOf) {
    const std::vector<std::string_view> blockTypes = blockDeviceTypes(filesystems);
    std::map<std::string, Volume> byMountPoint;
    for (std::string_view line : split(mountInfo, '\n')) {
        const std::vector<std::string_view> fields = split(line, ' ');
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || std::distance(separator, fields.end()) < 3) {
            continue;
        }
        const std::string_view type = separator[1];
        const bool network = contains(kNetworkTypes, type);
        const std::string source = unescapeOctal(separator[2]);
        Volume volume{unescapeOctal(fields[4]), labelOf(source), network ? source : ""};
        if (network || contains(blockTypes, type) || volume.mountPoint == "/") {
            byMountPoint[volume.mountPoint] = volume;
        } else {
            byMountPoint.erase(volume.mountPoint);
        }
    }
    std::vector<Volume> volumes;
    for (auto& [mountPoint, volume] : byMountPoint) {
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

std::vector<Volume> mountedVolumes() {
    const std::map<std::string, std::string> labels = labelsByDevice();
    const auto labelOf = [&labels](const std::string& source) {
        if (!source.starts_with("/dev/")) {
            return std::string();
        }
        const auto found = labels.find(canonicalDevice(source));
        return found != labels.end() ? found->second : std::string();
    };
    std::vector<Volume> volumes = volumesFromMountInfo(readWholeFile("/proc/self/mountinfo"),
                                                       readWholeFile("/proc/filesystems"), labelOf);
    std::erase_if(volumes, [](const Volume& volume) { return !isFolder(volume.mountPoint); });
    return volumes;
}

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

std::string volumeCaption(const Volume& volume) {
    std::string caption = volume.mountPoint;
    if (!volume.label.empty()) {
        caption += " [" + volume.label + "]";
    }
    if (!volume.share.empty()) {
        caption += " " + volume.share;
    }
    return caption;
}

}  // namespace plovik
