/*
 * Chooses the settings file's path for the running program. settingsPath classifies the program's
 * path as installed or not. chooseSettingsPath then keeps the file beside an uninstalled program
 * when it can, and otherwise puts "Plovik.ini" in the user's config folder, creating that folder
 * first.
 */
#include "settings/settings_location.h"

#include "platform/executable_path.h"
#include "platform/folder_path.h"
#include "platform/path.h"
#include "platform/path_access.h"

namespace plovik {
namespace {

std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // A bare file name has no slash and gives the empty view.
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool folderIsWritable(const std::string& path) {
    const std::string folder(folderOf(path));
    return mayCreateFilesIn(folder.empty() ? "." : folder);
}

bool isSameFolder(std::string_view folder, std::string_view other) {
    // Trailing slashes of other are dropped, keeping a lone "/", so "/opt/bin/" matches
    // "/opt/bin".
    while (other.size() > 1 && other.back() == '/') {
        other.remove_suffix(1);
    }
    return folder == other;
}

}  // namespace

std::string settingsPathFor(std::string_view executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1;  // 0 when there is no folder
    const std::size_t dot = executablePath.rfind('.');
    // A dot left of nameStart lies in a folder name: "/a.b/plovik" gives "/a.b/plovik.ini".
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(executablePath.substr(0, hasExtension ? dot : executablePath.size()))
        .append(".ini");
}

bool isInstalledProgram(std::string_view executablePath, std::string_view installedBinFolder) {
    const std::string_view folder = folderOf(executablePath);
    // The slash keeps "/usrx/bin" from matching.
    return folder == "/usr" || folder.starts_with("/usr/") ||
           isSameFolder(folder, installedBinFolder);
}

std::string chooseSettingsPath(std::string_view executablePath, bool installed,
                               const std::string& userConfigFolder) {
    if (!installed) {
        std::string beside = settingsPathFor(executablePath);
        // An existing file stays in use even when its folder is not writable.
        if (pathExists(beside) || folderIsWritable(beside)) {
            return beside;
        }
    }
    // A folder that cannot be made shows up as the save's own "cannot create" message.
    makeFolders(userConfigFolder);
    return joinPath(userConfigFolder, "Plovik.ini");
}

std::string settingsPath(const std::string& userConfigFolder) {
    const std::string program = executablePath();
    return chooseSettingsPath(program, isInstalledProgram(program, PLOVIK_INSTALLED_BIN_FOLDER),
                              userConfigFolder);
}

}  // namespace plovik
