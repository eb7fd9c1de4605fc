// Going back to the results that the last runs replaced.

#include <QTest>

#include "ui_fixture.h"

using plovik::test::choose;
using plovik::test::duringEvents;
using plovik::test::holdRunAt;
using plovik::test::isEnabled;
using plovik::test::release;
using plovik::test::rightClick;
using plovik::test::texts;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using plovik::test::WindowsPage;
using namespace Qt::Literals::StringLiterals;

class StepBackTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void stepsBackOverRunsWithTheirFolder();
    void waitsForTheRunAndForAnEarlierList();
    void keepsTheLastTenLists();

  private:
    WindowsPage page() { return fixture_->page(); }
    void search(const QString& key, bool narrow);
    bool canStepBack();

    std::unique_ptr<UiFixture> fixture_;
};

void StepBackTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->makeFolder("other");
    fixture_->writeFile("data/a.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/a1.tav", "");  // holds a run when it is made long
    fixture_->writeFile("data/b.tav", "*Title \"apple pie\"\r\n");
    fixture_->writeFile("data/c.tav", "*Title \"apple pie cake\"\r\n");
    fixture_->writeFile("data/d.tav", "*Title \"banana\"\r\n");
    fixture_->writeFile("other/x.tav", "*Title \"apple x\"\r\n");
    fixture_->writeFile("other/y.tav", "*Title \"apple y\"\r\n");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n");
    fixture_->start().Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page().form1()));
}

void StepBackTest::search(const QString& key, bool narrow) {
    page().checkBox1().setChecked(narrow);
    QVERIFY(page().search(key));
}

// As the result list's menu shows it.
bool StepBackTest::canStepBack() {
    QMenu& menu = rightClick(page().listBox1(), -1);
    const bool enabled = isEnabled(menu, "stepBack");
    menu.hide();
    return enabled;
}

// The last run, over another folder, is stopped at its first result. Each step back is taken
// another way; the restored lines keep their tooltips, which read the file where it was found
// with the key that found it, and a launch opens the file there.
void StepBackTest::stepsBackOverRunsWithTheirFolder() {
    QListWidget& results = page().listBox1();
    search(u"apple"_s, false);
    const QStringList fresh = {u"a.tav"_s, u"b.tav"_s, u"c.tav"_s};
    QCOMPARE(texts(results), fresh);
    const QString freshToolTip = toolTipOf(results, 0);
    QVERIFY2(freshToolTip.contains(u"<b>Title: apple</b>"_s), qPrintable(freshToolTip));
    search(u"pie"_s, true);
    search(u"cake"_s, true);
    QCOMPARE(texts(results), QStringList{u"c.tav"_s});
    const std::string hold = fixture_->path("other/x1.tav");
    holdRunAt(hold);
    QVERIFY(fixture_->chooseFolder(fixture_->path("other")));
    duringEvents([this, &results, &hold] {
        const bool found = texts(results) == QStringList{u"x.tav"_s};
        if (found) {
            page().button2().click();
            release(hold);
        }
        return found;
    });
    search(u"apple"_s, false);
    QCOMPARE(texts(results), QStringList{u"x.tav"_s});

    QTest::keyClick(&results, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(texts(results), QStringList{u"c.tav"_s});
    QTest::keyClick(&results, Qt::Key_Backspace);
    QCOMPARE(texts(results), (QStringList{u"b.tav"_s, u"c.tav"_s}));
    choose(rightClick(results, 0), "stepBack");
    QCOMPARE(texts(results), fresh);
    QCOMPARE(toolTipOf(results, 0), freshToolTip);

    QVERIFY(!canStepBack());
    QTest::keyClick(&results, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(texts(results), fresh);
    results.setCurrentRow(1);
    QTest::keyClick(&results, Qt::Key_Return);
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("data/b.tav"));
}

// Going back during a run would put a list under it; the run goes on while the menu is open.
void StepBackTest::waitsForTheRunAndForAnEarlierList() {
    QVERIFY(!canStepBack());
    search(u"apple"_s, false);
    QVERIFY(!canStepBack());
    search(u"pie"_s, true);
    QVERIFY(canStepBack());
    QListWidget& results = page().listBox1();
    QMenu* menu = nullptr;
    bool asked = false;  // the wait for the menu lets this step run again
    const std::string hold = fixture_->path("data/a1.tav");
    holdRunAt(hold);
    duringEvents([&] {
        if (asked || !fixture_->windows().Form4.isVisible() || results.count() == 0) {
            return asked;
        }
        asked = true;
        menu = &rightClick(results, 0);
        QTest::keyClick(&results, Qt::Key_Backspace);
        release(hold);
        return true;
    });
    search(u"apple"_s, false);
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    QVERIFY(!isEnabled(*menu, "stepBack"));
    QCOMPARE(texts(results), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
    menu->hide();
    QVERIFY(canStepBack());
}

void StepBackTest::keepsTheLastTenLists() {
    for (int run = 0; run < 12; ++run) {
        search(QString(), false);
    }
    int steps = 0;
    while (canStepBack() && steps <= 10) {
        QTest::keyClick(&page().listBox1(), Qt::Key_Backspace);
        ++steps;
    }
    QCOMPARE(steps, 10);
    QCOMPARE(page().listBox1().count(), 5);
}

QTEST_MAIN(StepBackTest)
#include "step_back_test.moc"
