/*
 * Builds the search options window, with one check box per header field, all checked at start.
 * Each toggle sets the matching bit of enabled_ and then emits enabledFieldsChanged, so
 * enabledFields answers from the kept set rather than from the widgets. onFieldsChanged subscribes
 * others to that signal. The OK button only hides the window.
 */
#include "ui/windows/Unit6.h"

#include <utility>

#include "ui/widgets/caption_fit.h"
#include "ui/widgets/check_box_table.h"
#include "ui/widgets/outer_bounds.h"
#include "ui/widgets/window_font.h"

namespace plovik {
namespace {

struct CheckBoxPlace {
    int left;
    int top;
    int width;
};

// 17 pixels high; in the order of the header fields.
constexpr std::array<CheckBoxPlace, kHeaderFieldCount> kCheckBoxes = {{
    {8, 16, 81},
    {8, 40, 81},
    {8, 64, 89},
    {8, 88, 89},
    {8, 112, 89},
    {8, 136, 97},
    {8, 160, 97},
    {8, 184, 81},
    {120, 16, 73},
    {120, 40, 81},
    {120, 64, 81},
    {120, 88, 89},
    {120, 112, 89},
    {120, 136, 89},
    {120, 160, 81},
    {120, 184, 89},
    {8, 208, 193},
}};

}  // namespace

TForm6::TForm6() : Button1(new QPushButton(this)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("検索オプションの設定"));
    setFont(windowFont());
    setOuterBounds(*this, QRect(761, 192, 229, 298));
    for (std::size_t i = 0; i < kCheckBoxes.size(); ++i) {
        // The index is cast to the field, so the table's order must follow HeaderField's order.
        const auto field = static_cast<HeaderField>(i);
        auto* checkBox = new QCheckBox(QString::fromUtf8(fieldCaption(field)), this);
        checkBox->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        checkBox->setGeometry(kCheckBoxes[i].left, kCheckBoxes[i].top, kCheckBoxes[i].width, 17);
        // Checked before the toggle handler is connected, so no signal fires during setup.
        checkBox->setChecked(true);
        connect(checkBox, &QCheckBox::toggled, this, [this, i](bool checked) {
            enabled_.set(i, checked);
            Q_EMIT enabledFieldsChanged();
        });
        checkBoxes_[i] = checkBox;
    }
    // Seeded once from the boxes; after this only the toggle handler changes it.
    enabled_ = checkedStates(checkBoxes_);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("ＯＫ"));
    QFont bold = windowFont(16);
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setGeometry(120, 232, 89, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    fitCaptions(*this);
}

// Hiding is all: each field took effect as its box was toggled.
void TForm6::Button1Click() {
    hide();
}

QMetaObject::Connection TForm6::onFieldsChanged(QObject& context,
                                                std::function<void()> changed) const {
    // Bound to `context`, so the callback stops when either object is destroyed.
    return connect(this, &TForm6::enabledFieldsChanged, &context, std::move(changed));
}

}  // namespace plovik
