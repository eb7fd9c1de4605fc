/*
 * Turns a launch outcome into the error box's text, choosing the wording by the outcome's kind.
 */
#include "player/launch_message.h"

#include "platform/io_error.h"
#include "player/player_launch.h"
#include "text/display_name.h"

namespace plovik {

std::optional<std::string> launchErrorMessage(const LaunchOutcome& outcome,
                                              const std::string& playerPath,
                                              const std::string& target) {
    switch (outcome.kind) {
        case LaunchOutcome::Kind::Started:
            return std::nullopt;
        case LaunchOutcome::Kind::RefusedTargetWords:
            return "ファイル " + displayName(target) + " は名前に \" を含むため、Tavoに渡せません";
        case LaunchOutcome::Kind::Failed:
            // With no player path set, the message says so instead of giving the system's reason.
            if (playerPath.empty()) {
                return std::string("Tavoのパスが設定されていません");
            }
            return "Tavo " + displayName(playerPath) +
                   " を起動できません: " + ioErrorFromErrno(outcome.errorNumber).message;
    }
    // Reached only for a kind value outside the enum.
    return std::nullopt;
}

}  // namespace plovik
