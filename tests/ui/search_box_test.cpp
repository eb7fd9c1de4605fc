// The search box's recent keys, search as you type, and the keys that stop a run and open the
// menu.

#include <QAbstractItemView>
#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::duringEvents;
using plovik::test::holdRunAt;
using plovik::test::release;
using plovik::test::RunEndWait;
using plovik::test::texts;
using plovik::test::UiFixture;
using plovik::test::WindowsPage;
using namespace Qt::Literals::StringLiterals;

class SearchBoxTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void recentKeysOpenUnderTheBoxAndFollowTheTyping();
    void recentKeysSurviveARestartAndAreCleared();
    void searchAsYouTypeIsOffByDefault();
    void aBurstOfTypingIsOneRunOneStepBackAndOneRecentKey();
    void aKeystrokeDuringARunReplacesIt();
    void narrowingWhileTypingWidensBackOnDelete();
    void escapeStopsARunAndF10OpensTheMenu();

  private:
    WindowsPage page() { return fixture_->page(); }
    // The list is a window of its own, not a child of the box.
    static QAbstractItemView* recentKeys() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == u"RecentKeys"_s) {
                return qobject_cast<QAbstractItemView*>(widget);
            }
        }
        qFatal("no recent keys list");
    }

    // Types `keys` into the box as one burst, and waits for the pause's run to end.
    void type(const QString& keys) {
        const RunEndWait end(page());
        QTest::keyClicks(&page().edit1(), keys);
        QVERIFY(end.comes());
    }
    void startOver(const std::string& settings) { QVERIFY(fixture_->restartIn("data", settings)); }

    std::unique_ptr<UiFixture> fixture_;
};

void SearchBoxTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/a1.tav", "");  // holds a run when it is made long
    fixture_->writeFile("data/b.tav", "*Title \"apricot\"\r\n");
    fixture_->writeFile("data/c.tav", "*Title \"grape\"\r\n");
    fixture_->writeFile("data/d.tav", "*Title \"melon\"\r\n");
    fixture_->writeFile("data/e.tav", "*Title \"\x83\x81\x83\x8D\x83\x93\"\r\n");  // メロン
    startOver("");
}

// Down opens the keys that begin with what the box holds; typing narrows them and Enter puts one
// in the box without searching; Escape closes the list and no more.
void SearchBoxTest::recentKeysOpenUnderTheBoxAndFollowTheTyping() {
    QVERIFY(page().search(u"Melon"_s));
    QVERIFY(page().search(u"ap"_s));
    QVERIFY(page().search(u"\u30E1"_s));  // メ
    QVERIFY(page().search(u"APPLE"_s));
    QVERIFY(page().search(u"melon"_s));
    page().edit1().clear();
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QAbstractItemView* list = recentKeys();
    QVERIFY(list->isVisible());
    QCOMPARE(texts(*list), (QStringList{u"melon"_s, u"APPLE"_s, u"\u30E1"_s, u"ap"_s, u"Melon"_s}));

    QTest::keyClicks(&page().edit1(), u"A"_s);
    QCOMPARE(texts(*list), (QStringList{u"APPLE"_s, u"ap"_s}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(page().edit1().text(), u"ap"_s);
    QCOMPARE(texts(page().listBox1()), QStringList{u"d.tav"_s});
    QTest::qWait(300);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    QTest::keyClick(&page().edit1(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->isVisible());
    QTest::keyClicks(&page().edit1(), u"x"_s);
    QVERIFY(!list->isVisible());
    QTest::keyClick(&page().edit1(), Qt::Key_Backspace);
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(page().form1().isVisible());
}

void SearchBoxTest::recentKeysSurviveARestartAndAreCleared() {
    QVERIFY(page().search(u"apple"_s));
    QVERIFY(page().search(u"\u30E1\u30ED\u30F3"_s));
    QVERIFY(page().form1().close());
    QVERIFY(fixture_->readSettings().ends_with(
        "[search]\r\nAsYouType=0\r\nHeaderCache=1\r\n\r\n"
        "[history]\r\nkey1=\x83\x81\x83\x8D\x83\x93\r\nkey2=apple\r\n\r\n"
        "[results]\r\nShow=0\r\nColumns=1,6,2\r\nWidths=150,100,100,100\r\nSort=\r\n\r\n"));
    startOver(fixture_->readSettings().substr(fixture_->readSettings().find("[search]")));
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QCOMPARE(texts(*recentKeys()), (QStringList{u"\u30E1\u30ED\u30F3"_s, u"apple"_s}));
    recentKeys()->hide();

    page().menuEntry("N4").trigger();
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QVERIFY(!recentKeys()->isVisible());
    QVERIFY(page().form1().close());
    QVERIFY(fixture_->readSettings().find("[history]\r\nkey1=\r\nkey2=\r\n\r\n") !=
            std::string::npos);
}

void SearchBoxTest::searchAsYouTypeIsOffByDefault() {
    QVERIFY(page().menuEntry("N5").isCheckable());
    QVERIFY(!page().menuEntry("N5").isChecked());
    QTest::keyClicks(&page().edit1(), u"apple"_s);
    QTest::qWait(400);
    QCOMPARE(page().listBox1().count(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    startOver("[search]\r\nAsYouType=1\r\n");
    QVERIFY(page().menuEntry("N5").isChecked());
    page().menuEntry("N5").trigger();
    QVERIFY(page().form1().close());
    QVERIFY(fixture_->readSettings().find("AsYouType=0") != std::string::npos);
}

// Each run clears the list as it starts. The burst ends once the box is still: then and not
// before its key and the list it replaced are remembered. An empty box shows an empty list.
void SearchBoxTest::aBurstOfTypingIsOneRunOneStepBackAndOneRecentKey() {
    QVERIFY(page().search(u"melon"_s));
    startOver("[search]\r\nAsYouType=1\r\n[history]\r\nkey1=melon\r\n");
    QVERIFY(page().search(u"melon"_s));
    page().edit1().clear();
    QSignalSpy clears(page().listBox1().model(), &QAbstractItemModel::modelReset);
    type(u"ap"_s);
    QCOMPARE(clears.count(), 1);
    QCOMPARE(texts(page().listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
    type(u"p"_s);
    QCOMPARE(texts(page().listBox1()), QStringList{u"a.tav"_s});
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QVERIFY(!recentKeys()->isVisible());  // "app" is not yet a recent key

    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QTest::keyClick(&page().edit1(), Qt::Key_Down);
            const bool open = recentKeys()->isVisible();
            recentKeys()->hide();
            return open;
        }(),
        4000);
    page().edit1().clear();
    QTest::keyClick(&page().edit1(), Qt::Key_Down);
    QCOMPARE(texts(*recentKeys()), (QStringList{u"app"_s, u"melon"_s}));
    recentKeys()->hide();

    type(u"x"_s);
    QTest::keyClick(&page().edit1(), Qt::Key_Backspace);
    QTest::keyClick(&page().edit1(), Qt::Key_Return);
    QVERIFY(!page().runGoesOn());  // an empty box empties the list without a run
    QCOMPARE(page().listBox1().count(), 0);

    QTest::keyClick(&page().listBox1(), Qt::Key_Backspace);
    QCOMPARE(texts(page().listBox1()), QStringList{u"a.tav"_s});
    QTest::keyClick(&page().listBox1(), Qt::Key_Backspace);
    QCOMPARE(texts(page().listBox1()), QStringList{u"d.tav"_s});
}

// The first run is held at a file while a key is typed; it stops, and the run of the last key
// alone fills the list, held at that file too until it is let go.
void SearchBoxTest::aKeystrokeDuringARunReplacesIt() {
    startOver("[search]\r\nAsYouType=1\r\n");
    const std::string hold = fixture_->path("data/a1.tav");
    holdRunAt(hold);
    QTest::keyClicks(&page().edit1(), u"ap"_s);
    QVERIFY(QTest::qWaitFor([this] { return page().runGoesOn(); }));
    QTest::keyClicks(&page().edit1(), u"r"_s);
    QVERIFY(QTest::qWaitFor([this] { return page().listBox1().count() == 0; }));
    QTest::qWait(400);
    const RunEndWait end(page());
    release(hold);
    QVERIFY(end.comes());
    QCOMPARE(texts(page().listBox1()), QStringList{u"b.tav"_s});
}

void SearchBoxTest::narrowingWhileTypingWidensBackOnDelete() {
    QVERIFY(page().search(u"p"_s));
    page().checkBox1().setChecked(true);
    page().menuEntry("N5").trigger();
    page().edit1().clear();
    type(u"apr"_s);
    QCOMPARE(texts(page().listBox1()), QStringList{u"b.tav"_s});
    const RunEndWait end(page());
    QTest::keyClick(&page().edit1(), Qt::Key_Backspace);
    QTest::keyClick(&page().edit1(), Qt::Key_Backspace);
    QVERIFY(end.comes());
    QCOMPARE(texts(page().listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
}

// Escape stops a run held at a file, in the main window (once the recent keys it first closes
// are gone) and in the progress window.
void SearchBoxTest::escapeStopsARunAndF10OpensTheMenu() {
    const std::string hold = fixture_->path("data/a1.tav");
    for (QWidget* window : {static_cast<QWidget*>(&page().edit1()),
                            static_cast<QWidget*>(&fixture_->windows().Form4)}) {
        holdRunAt(hold);
        page().edit1().setText(u"apple"_s);
        const RunEndWait end(page());
        page().button1().click();
        QVERIFY(QTest::qWaitFor([this] { return page().listBox1().count() == 1; }));
        if (window == &page().edit1()) {
            QTest::keyClick(&page().edit1(), Qt::Key_Down);
            QVERIFY(recentKeys()->isVisible());
            QTest::keyClick(recentKeys(), Qt::Key_Escape);
            QVERIFY(!recentKeys()->isVisible());
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(end.comes());
        QCOMPARE(texts(page().listBox1()), QStringList{u"a.tav"_s});
        release(hold);
    }
    page().form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page().form1()));
    QTest::keyClick(&page().edit1(), Qt::Key_F10);
    QTRY_VERIFY(control<QMenu>(page().form1(), "N1")->isVisible());
}

QTEST_MAIN(SearchBoxTest)
#include "search_box_test.moc"
