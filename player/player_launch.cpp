#include "player/player_launch.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/command_line_words.h"
#include "platform/executable_path.h"
#include "platform/process_start.h"
#include "platform/program_lookup.h"
#include "player/windows_player.h"

namespace plovik {
namespace {

// `wine` runs a Windows player that cannot be executed here, handing it the same words; where
// that does not apply, the failure of the direct start stands.
Result<void, int> startThroughWine(const std::string& playerPath,
                                   const std::vector<std::string>& words,
                                   const std::string& workingFolder, int directFailure) {
    if (!isWindowsPlayer(playerPath) || !isPlainFile(playerPath)) {
        return directFailure;
    }
    const std::optional<std::string> wine = findProgramOnPath("wine");
    if (!wine) {
        return directFailure;
    }
    std::vector<std::string> wineArguments{playerPath};
    wineArguments.insert(wineArguments.end(), words.begin(), words.end());
    return startDetachedProcess(*wine, wineArguments, workingFolder);
}

}  // namespace

Result<void, int> launchPlayer(const std::string& playerPath, const std::string& parameters) {
    if (playerPath.empty()) {
        return ENOENT;
    }
    const std::vector<std::string> words = splitCommandLineWords(parameters);
    const std::string workingFolder = executableFolder();
    auto direct = startDetachedProcess(playerPath, words, workingFolder);
    if (direct) {
        return direct;
    }
    return startThroughWine(playerPath, words, workingFolder, direct.error());
}

}  // namespace plovik
