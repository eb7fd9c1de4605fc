#include "player/player_launch.h"

#include <optional>
#include <vector>

#include "platform/command_line_words.h"
#include "platform/executable_path.h"
#include "platform/process_start.h"
#include "platform/program_lookup.h"
#include "player/windows_player.h"

namespace plovik {
namespace {

// `wine` runs a Windows player that cannot be executed here, handing it the same words.
bool startThroughWine(const std::string& playerPath, const std::vector<std::string>& words,
                      const std::string& workingFolder) {
    if (!isWindowsPlayer(playerPath) || !isPlainFile(playerPath)) {
        return false;
    }
    const std::optional<std::string> wine = findProgramOnPath("wine");
    if (!wine) {
        return false;
    }
    std::vector<std::string> wineArguments{playerPath};
    wineArguments.insert(wineArguments.end(), words.begin(), words.end());
    return startDetachedProcess(*wine, wineArguments, workingFolder);
}

}  // namespace

bool launchPlayer(const std::string& playerPath, const std::string& parameters) {
    if (playerPath.empty()) {
        return false;
    }
    const std::vector<std::string> words = splitCommandLineWords(parameters);
    const std::string workingFolder = executableFolder();
    return startDetachedProcess(playerPath, words, workingFolder) ||
           startThroughWine(playerPath, words, workingFolder);
}

}  // namespace plovik
