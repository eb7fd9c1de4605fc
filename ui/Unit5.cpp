/*
 * Builds the player options window from a table of places, one check box per player option, and
 * moves options between the boxes and a PlayerOptionSet by the table's order. The constructor
 * makes each box, captioned from kPlayerOptions, and stores it in its member through the table's
 * member pointer. FormCreate ticks the boxes from the loaded settings, and checkedOptions reads
 * them back in the same order.
 */
#include "ui/Unit5.h"

#include <utility>

#include "settings/app_settings.h"
#include "ui/caption_fit.h"
#include "ui/check_box_table.h"
#include "ui/error_box.h"
#include "ui/outer_bounds.h"
#include "ui/window_font.h"

namespace plovik {
namespace {

// One layout row: the member that holds the box, and the box's top and width.
struct CheckBoxPlace {
    QCheckBox* TForm5::*member;
    int top;
    int width;
};

// Left 8, 17 pixels high; in the order of the player's options.
constexpr std::array<CheckBoxPlace, kPlayerOptionCount> kCheckBoxes = {{
    {&TForm5::CheckBox1, 16, 225},
    {&TForm5::CheckBox2, 40, 265},
    {&TForm5::CheckBox3, 64, 265},
    {&TForm5::CheckBox4, 88, 249},
    {&TForm5::CheckBox5, 112, 249},
    {&TForm5::CheckBox6, 136, 257},
    {&TForm5::CheckBox7, 160, 257},
    {&TForm5::CheckBox8, 184, 273},
    {&TForm5::CheckBox9, 208, 265},
}};

}  // namespace

TForm5::TForm5(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Tavo起動オプションの設定"));
    setFont(windowFont());
    setOuterBounds(*this, QRect(192, 107, 298, 272));
    for (std::size_t i = 0; i < kCheckBoxes.size(); ++i) {
        auto* checkBox = new QCheckBox(QString::fromUtf8(kPlayerOptions[i].caption), this);
        checkBox->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        checkBox->setGeometry(8, kCheckBoxes[i].top, kCheckBoxes[i].width, 17);
        // Stores the box in the member this row names, so that checkBoxesOf can later find it
        // through the same table.
        this->*kCheckBoxes[i].member = checkBox;
    }
    fitCaptions(*this);
}

void TForm5::FormCreate() {
    const auto loaded = loadPlayerOptions(settingsPath_);
    // If the load fails, the error is shown and every box keeps its unchecked start.
    if (!loaded) {
        showErrorBox(this, loaded.error().message);
        return;
    }
    const PlayerOptionSet& options = *loaded;
    const auto boxes = checkBoxesOf(*this, kCheckBoxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Bit i of the set goes to the i-th row's box, so the option order and the kCheckBoxes
        // order must match.
        boxes[i]->setChecked(options[i]);
    }
}

PlayerOptionSet TForm5::checkedOptions() const {
    return checkedStates(checkBoxesOf(*this, kCheckBoxes));
}

}  // namespace plovik
