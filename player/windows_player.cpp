/*
 * Tells a Windows player by its ".exe" ending and, for such a player only, turns the target into
 * Wine's Windows path.
 */
#include "player/windows_player.h"

#include "platform/path.h"
#include "platform/wine_path.h"

namespace plovik {

bool isWindowsPlayer(std::string_view playerPath) {
    return endsWithIgnoringAsciiCase(playerPath, ".exe");
}

std::string targetForPlayer(std::string_view playerPath, const std::string& target) {
    return isWindowsPlayer(playerPath) ? wineWindowsPath(target) : target;
}

}  // namespace plovik
