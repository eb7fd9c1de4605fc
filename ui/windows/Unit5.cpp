/*
 * Builds the player options window, with one check box per start-up switch of the player. The
 * constructor places each box from the table of places, captions it from the player's options and
 * names it CheckBox1 onward. FormCreate then sets the boxes from the settings file. When loading
 * fails it shows an error box and leaves every box unchecked. checkedOptions reads the boxes'
 * current states at each launch.
 */
#include "ui/windows/Unit5.h"

#include <utility>

#include "settings/app_settings.h"
#include "ui/widgets/caption_fit.h"
#include "ui/widgets/check_box_table.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/outer_bounds.h"
#include "ui/widgets/window_font.h"

namespace plovik {
namespace {

struct CheckBoxPlace {
    int top;
    int width;
};

// Left 8, 17 pixels high; in the order of the player's options.
constexpr std::array<CheckBoxPlace, kPlayerOptionCount> kCheckBoxes = {{
    {16, 225},
    {40, 265},
    {64, 265},
    {88, 249},
    {112, 249},
    {136, 257},
    {160, 257},
    {184, 273},
    {208, 265},
}};

}  // namespace

TForm5::TForm5(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Tavo起動オプションの設定"));
    setFont(windowFont());
    setOuterBounds(*this, QRect(192, 107, 298, 272));
    for (std::size_t i = 0; i < kCheckBoxes.size(); ++i) {
        auto* checkBox = new QCheckBox(QString::fromUtf8(kPlayerOptions[i].caption), this);
        // Names count from 1, so index 0 becomes CheckBox1.
        checkBox->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        checkBox->setGeometry(8, kCheckBoxes[i].top, kCheckBoxes[i].width, 17);
        checkBoxes_[i] = checkBox;
    }
    fitCaptions(*this);
}

void TForm5::FormCreate() {
    const auto loaded = loadPlayerOptions(settingsPath_);
    // A failed load leaves the boxes as the constructor made them, all unchecked.
    if (!loaded) {
        showErrorBox(this, loaded.error().message);
        return;
    }
    const PlayerOptionSet& options = *loaded;
    // Box i takes option i, in the order the constructor placed them.
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
        checkBoxes_[i]->setChecked(options[i]);
    }
}

PlayerOptionSet TForm5::checkedOptions() const {
    return checkedStates(checkBoxes_);
}

}  // namespace plovik
