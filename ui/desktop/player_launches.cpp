/*
 * Launches the player on a worker thread, and on the window's thread shows an error box when the
 * launch gives a message.
 */
#include "ui/desktop/player_launches.h"

#include <optional>

#include "player/launch_message.h"
#include "player/player_launch.h"
#include "ui/widgets/error_box.h"

namespace plovik {

void PlayerLaunches::start(const std::string& playerPath, const std::string& target,
                           PlayerOptionSet options) const {
    // tell holds its own copies of the paths, since start returns before the launch ends; the
    // window is held by reference, so it must outlive the answer.
    const auto tell = [&window = window_, playerPath, target](const LaunchOutcome& outcome) {
        if (const std::optional<std::string> message =
                launchErrorMessage(outcome, playerPath, target)) {
            showErrorBox(&window, *message);
        }
    };
    answers_.runThenAnswer(
        [tell, playerPath, target, options]() -> std::function<void()> {
            return [tell, outcome = openWithPlayer(playerPath, target, options)] { tell(outcome); };
        },
        [tell](int errorNumber) {
            // When no thread or memory can be had, the error number becomes a Failed outcome and
            // is reported the same way.
            tell({LaunchOutcome::Kind::Failed, errorNumber});
        });
}

}  // namespace plovik
