#pragma once

#include <QWidget>
#include <string>

#include "player/player_options.h"
#include "ui/common/answer_home.h"

namespace plovik {

// A window's launches of the player. Each is prepared and started on a worker thread of its own:
// the lookup of `wine` over the PATH, Wine's drive checks and the start itself (the system reads
// the player's file) may wait on a file system that stopped answering. A launch that started
// nothing is told in an error box on the window once it answers; one that is held up holds up
// neither the window, nor its close, nor the next launch.
class PlayerLaunches {
  public:
    // The launches of `window`, of which this is a member.
    explicit PlayerLaunches(QWidget& window) : window_(window), answers_(window) {}

    void start(const std::string& playerPath, const std::string& target,
               PlayerOptionSet options) const;

  private:
    QWidget& window_;
    AnswerHome answers_;
};

}  // namespace plovik
