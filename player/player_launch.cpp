#include "player/player_launch.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/executable_path.h"
#include "platform/path.h"
#include "platform/process_start.h"
#include "platform/program_lookup.h"
#include "player/command_line_words.h"
#include "player/parameter_string.h"
#include "player/wine_path.h"

namespace plovik {
namespace {

// A player whose file name ends in ".exe" is a Windows program, started through Wine.
bool isWindowsPlayer(std::string_view playerPath) {
    return endsWithIgnoringAsciiCase(playerPath, ".exe");
}

// The target as `playerPath` must receive it: for a Windows player the Windows path Wine maps to
// the same file ("Z:\data\song.tav"), so the parameter string has the form it has on Windows;
// for any other player the path as the file system spells it.
std::string targetForPlayer(std::string_view playerPath, const std::string& target) {
    return isWindowsPlayer(playerPath) ? wineWindowsPath(target) : target;
}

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

std::string resultTarget(std::string_view searchDir, std::string_view entry) {
    return joinWithSeparator(searchDir, entry);
}

std::string fileListTarget(std::string_view folder, std::string_view name) {
    return name.empty() ? std::string() : joinPath(folder, name);
}

LaunchOutcome openWithPlayer(const std::string& playerPath, const std::string& target,
                             PlayerOptionSet options) {
    const std::string playerTarget = targetForPlayer(playerPath, target);
    if (!parameterWordsKeepTarget(playerTarget, options)) {
        return {LaunchOutcome::Kind::RefusedTargetWords};
    }
    if (auto started = launchPlayer(playerPath, parameterString(playerTarget, options)); !started) {
        return {LaunchOutcome::Kind::Failed, started.error()};
    }
    return {};
}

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
