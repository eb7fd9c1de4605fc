/*
 * Builds the progress window: a label for the progress text and a Stop button. The button's click
 * only emits stopRequested, so the actual stopping is left to whoever listens.
 */
#include "ui/Unit4.h"

#include "ui/outer_bounds.h"
#include "ui/window_font.h"

namespace plovik {

TForm4::TForm4() : Label1(new QLabel(this)), Button1(new QPushButton(this)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("進捗率"));
    setFont(windowFont());
    setOuterBounds(*this, QRect(551, 296, 258, 139));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(windowFont(27));
    Label1->move(56, 40);
    Label1->setFixedHeight(27);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("中止"));
    Button1->setGeometry(152, 88, 73, 17);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

// The label is sized to its text.
void TForm4::setProgressText(const QString& text) {
    Label1->setText(text);
    // Only the width follows the text; the height stays at the fixed 27 pixels set in the
    // constructor.
    Label1->resize(Label1->sizeHint().width(), Label1->height());
}

void TForm4::Button1Click() {
    Q_EMIT stopRequested();
}

}  // namespace plovik
