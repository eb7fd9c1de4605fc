#pragma once

#include <QCheckBox>
#include <QWidget>
#include <array>
#include <string>

#include "player/player_options.h"

namespace plovik {

// The player options window: one check box per start-up switch of the player, loaded from the
// settings file at creation, read at each launch and saved when the main window closes.
class TForm5 : public QWidget {
  public:
    // Its options are loaded from the settings file `settingsPath`.
    explicit TForm5(std::string settingsPath);

    // The creation handler: loads the check boxes from the settings file. The owner of the
    // windows runs it once they all exist, after the main window's handler.
    void FormCreate();

    PlayerOptionSet checkedOptions() const;

  private:
    // CheckBox1 to CheckBox9, in the order of the player's options.
    std::array<QCheckBox*, kPlayerOptionCount> checkBoxes_{};

    std::string settingsPath_;
};

}  // namespace plovik
