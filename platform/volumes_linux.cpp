#include <algorithm>
#include <array>
#include <cctype>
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

// mountinfo writes a space, tab, newline and backslash in a path as \040, \011, \012, \134.
std::string unescapeOctal(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool isEscape = field[i] == '\\' && i + 3 < field.size() &&
                              std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                          field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                          [](char c) { return c >= '0' && c <= '7'; });
        if (isEscape) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// udev writes unsafe bytes of a label as \xHH.
std::string unescapeHex(std::string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.substr(i, 2) == "\\x" && i + 3 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            text += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) {
            fields.push_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return fields;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The types of /proc/filesystems that are not marked "nodev": "nodev\tproc", "\text4".
std::vector<std::string_view> blockDeviceTypes(std::string_view filesystems) {
    std::vector<std::string_view> types;
    for (std::string_view line : lines(filesystems)) {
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
    for (std::string_view line : lines(mountInfo)) {
        const std::vector<std::string_view> fields = splitFields(line);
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
