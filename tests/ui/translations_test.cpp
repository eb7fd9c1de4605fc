// Qt's own texts in the windows, the file dialog's and the edit box's menu, come in Japanese
// whatever the locale (the test runs under C.UTF-8).

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ui/start/application_setup.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::UiFixture;

namespace {

// Collects the entries' texts without separators, so the indices below count entries only.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once, before either test creates windows, so both see what the application setup
    // installs.
    void initTestCase() { QVERIFY(plovik::setUpApplication(*qApp)); }
    void editBoxMenuIsJapanese();
    void playerPathDialogIsJapanese();
};

void TranslationsTest::editBoxMenuIsJapanese() {
    // Each test starts its own fixture, whose temporary folder and windows go at the end of the
    // function.
    UiFixture fixture;
    // createStandardContextMenu hands a new menu to its caller; the unique_ptr deletes it when the
    // test ends.
    const std::unique_ptr<QMenu> menu(
        control<QLineEdit>(fixture.start().Form1, "Edit1")->createStandardContextMenu());
    const QStringList texts = actionTexts(*menu);
    // value(0) gives an empty string for an empty menu, so the check fails instead of crashing.
    QCOMPARE(texts.value(0), QStringLiteral("元に戻す(&U)\tCtrl+Z"));
    QVERIFY(texts.contains(QStringLiteral("貼り付け(&P)\tCtrl+V")));
    QVERIFY(texts.contains(QStringLiteral("すべてを選択\tCtrl+A")));
}

void TranslationsTest::playerPathDialogIsJapanese() {
    UiFixture fixture;
    QFileDialog& dialog = fixture.start().Form1.OpenDialog1();
    dialog.show();
    // The label is looked up by its object name inside the dialog.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(),
             QStringLiteral("ファイル名(&N):"));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("開く(&O)"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    dialog.hide();
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
