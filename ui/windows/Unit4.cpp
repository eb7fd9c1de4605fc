#include "ui/windows/Unit4.h"

#include <QShortcut>

#include "ui/widgets/outer_bounds.h"
#include "ui/widgets/window_font.h"

namespace plovik {

TForm4::TForm4() : Label1(new QLabel(this)), Button1(new QPushButton(this)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("進捗率"));
    setFont(windowFont());
    setOuterBounds(*this, QRect(551, 296, 258, 139));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(windowFont(27));
    Label1->setTextFormat(Qt::PlainText);  // the label need not look at each new text for markup
    Label1->move(56, 40);
    Label1->setFixedHeight(27);

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("中止"));
    Button1->setGeometry(152, 88, 73, 17);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TForm4::Button1Click);
}

// While its updates are held, the label keeps its text without asking for a repaint.
void TForm4::setProgressText(const QString& text) {
    Label1->setUpdatesEnabled(false);
    Label1->setText(text);
    showProgressWhenDue();
}

void TForm4::showProgressWhenDue() {
    if (!Label1->updatesEnabled() && labelShown_.frameDue()) {
        releaseLabel();
    }
}

void TForm4::showProgressNow() {
    releaseLabel();
    Label1->repaint();
}

// The label is sized to its text; letting its updates go repaints it. Its width is fixed, not
// only set, so that a new text asks the window for no new layout.
void TForm4::releaseLabel() {
    Label1->setFixedWidth(Label1->sizeHint().width());
    Label1->setUpdatesEnabled(true);
    labelShown_.tick();
}

void TForm4::Button1Click() {
    Q_EMIT stopRequested();
}

}  // namespace plovik
