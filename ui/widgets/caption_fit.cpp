/*
 * Narrows the font of each caption too wide for its control, one stretch percent at a time from 99
 * down to 85, until it fits. Check boxes and push buttons measure their room through the style's
 * contents rectangle, which leaves out the indicator; other widgets use their own contents
 * rectangle.
 */
#include "ui/widgets/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace plovik {
namespace {

// The narrowest the font of a caption becomes, in percent of its normal width.
constexpr int kNarrowestStretch = 85;

QString captionOf(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    return {};
}

// Asks the style for the contents rectangle of a button option filled from the widget and its
// caption.
int contentsWidth(const QWidget& control, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(&control);
    option.text = captionOf(control);
    return control.style()->subElementRect(contents, &option, &control).width();
}

int captionWidth(const QWidget& control) {
    return QFontMetrics(control.font()).horizontalAdvance(captionOf(control));
}

}  // namespace

int captionRoom(const QWidget& control) {
    if (qobject_cast<const QCheckBox*>(&control) != nullptr) {
        return contentsWidth(control, QStyle::SE_CheckBoxContents);
    }
    if (qobject_cast<const QPushButton*>(&control) != nullptr) {
        return contentsWidth(control, QStyle::SE_PushButtonContents);
    }
    return control.contentsRect().width();
}

void fitCaptions(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QFont font = control->font();
        // The width test runs before each step, so a caption that already fits keeps its font
        // untouched.
        for (int stretch = QFont::Unstretched - 1;
             captionWidth(*control) > captionRoom(*control) && stretch >= kNarrowestStretch;
             --stretch) {
            font.setStretch(stretch);
            control->setFont(font);
        }
    }
}

}  // namespace plovik
