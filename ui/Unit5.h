#pragma once

#include <QCheckBox>
#include <QWidget>
#include <string>

#include "player/player_options.h"

namespace plovik {

// The player options window: one check box per start-up switch of the player, loaded from the
// settings file at creation, read at each launch and saved when the main window closes.
class TForm5 : public QWidget {
  public:
    explicit TForm5(std::string settingsPath);

    PlayerOptionSet checkedOptions() const;

    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;

  private:
    void FormCreate();

    std::string settingsPath_;
};

}  // namespace plovik
