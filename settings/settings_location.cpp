#include "settings/settings_location.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/executable_path.h"
#include "platform/path.h"

namespace plovik {
namespace {

bool folderIsWritable(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string settingsPathFor(std::string_view executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1;  // 0 when there is no folder
    const std::size_t dot = executablePath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(executablePath.substr(0, hasExtension ? dot : executablePath.size()))
        .append(".ini");
}

std::string chooseSettingsPath(std::string_view executablePath,
                               const std::string& userConfigFolder) {
    std::string beside = settingsPathFor(executablePath);
    if (access(beside.c_str(), F_OK) == 0 || folderIsWritable(beside)) {
        return beside;
    }
    // A folder that cannot be made shows up as the save's own "cannot create" message.
    std::error_code ignored;
    std::filesystem::create_directories(userConfigFolder, ignored);
    return joinPath(userConfigFolder, "Plovik.ini");
}

std::string settingsPath(const std::string& userConfigFolder) {
    return chooseSettingsPath(executablePath(), userConfigFolder);
}

}  // namespace plovik
