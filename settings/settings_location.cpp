#include "settings/settings_location.h"

#include "platform/executable_path.h"

namespace plovik {

std::string settingsPathFor(std::string_view executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1;  // 0 when there is no folder
    const std::size_t dot = executablePath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(executablePath.substr(0, hasExtension ? dot : executablePath.size()))
        .append(".ini");
}

std::string settingsPath() {
    return settingsPathFor(executablePath());
}

}  // namespace plovik
