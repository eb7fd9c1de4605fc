#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/file_identity.h"
#include "player/wine_path.h"

namespace plovik {
namespace {

struct WineDrive {
    char letter;
    FileIdentity root;
};

std::string winePrefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && *prefix != '\0') {
        return prefix;
    }
    const char* home = std::getenv("HOME");
    return std::string(home == nullptr ? "" : home) + "/.wine";
}

// Wine's drives are the links "a:" to "z:" in the prefix's "dosdevices" folder.
std::vector<WineDrive> wineDrives() {
    const std::string devices = winePrefix() + "/dosdevices/";
    std::vector<WineDrive> drives;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (const auto root = folderIdentityAt(devices + letter + ':')) {
            drives.push_back({letter, *root});
        }
    }
    if (drives.empty()) {
        if (const auto root = folderIdentityAt("/")) {
            drives.push_back({'z', *root});
        }
    }
    return drives;
}

std::optional<char> driveRootedAt(const std::string& folder, const std::vector<WineDrive>& drives) {
    const auto identity = folderIdentityAt(folder);
    if (!identity) {
        return std::nullopt;
    }
    for (const WineDrive& drive : drives) {
        if (drive.root.device == identity->device && drive.root.inode == identity->inode) {
            return static_cast<char>(drive.letter - 'a' + 'A');
        }
    }
    return std::nullopt;
}

std::string withBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path.empty() ? std::string("\\") : path;
}

}  // namespace

std::string wineWindowsPath(const std::string& unixPath) {
    if (unixPath.empty() || unixPath.front() != '/') {
        return unixPath;
    }
    const std::vector<WineDrive> drives = wineDrives();
    // From the deepest folder up; the root keeps the whole path, so "//song.tav" keeps both
    // separators as the search run's root does.
    for (std::size_t end = unixPath.size();; end = unixPath.rfind('/', end - 1)) {
        const std::string folder = end == 0 ? std::string("/") : unixPath.substr(0, end);
        if (end == 0 || folder.back() != '/') {
            if (const auto letter = driveRootedAt(folder, drives)) {
                return std::string(1, *letter) + ':' + withBackslashes(unixPath.substr(end));
            }
        }
        if (end == 0) {
            break;
        }
    }
    // No drive holds the path: Wine's own name for a Unix path outside its drives.
    return R"(\\?\unix)" + withBackslashes(unixPath);
}

}  // namespace plovik
