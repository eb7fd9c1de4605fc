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
using plovik::test::texts;
using plovik::test::UiFixture;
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
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QLineEdit* edit1() { return control<QLineEdit>(form1(), "Edit1"); }
    QListWidget* listBox1() { return control<QListWidget>(form1(), "ListBox1"); }
    QAction* asYouType() { return control<QAction>(form1(), "N5"); }
    // The list is a window of its own, not a child of the box.
    static QAbstractItemView* recentKeys() {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == u"RecentKeys"_s) {
                return qobject_cast<QAbstractItemView*>(widget);
            }
        }
        qFatal("no recent keys list");
    }

    void search(const QString& key) {
        edit1()->setText(key);
        control<QPushButton>(form1(), "Button1")->click();
        QVERIFY(plovik::test::runEnds());
    }
    // Types `keys` into the box as one burst, and waits for the pause's run to end.
    void type(const QString& keys) {
        QTest::keyClicks(edit1(), keys);
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() != nullptr; }));
        QVERIFY(plovik::test::runEnds());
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
    search(u"Melon"_s);
    search(u"ap"_s);
    search(u"\u30E1"_s);  // メ
    search(u"APPLE"_s);
    search(u"melon"_s);
    edit1()->clear();
    QTest::keyClick(edit1(), Qt::Key_Down);
    QAbstractItemView* list = recentKeys();
    QVERIFY(list->isVisible());
    QCOMPARE(texts(*list), (QStringList{u"melon"_s, u"APPLE"_s, u"\u30E1"_s, u"ap"_s, u"Melon"_s}));

    QTest::keyClicks(edit1(), u"A"_s);
    QCOMPARE(texts(*list), (QStringList{u"APPLE"_s, u"ap"_s}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
    QCOMPARE(edit1()->text(), u"ap"_s);
    QCOMPARE(texts(*listBox1()), QStringList{u"d.tav"_s});
    QTest::qWait(300);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    QTest::keyClick(edit1(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->isVisible());
    QTest::keyClicks(edit1(), u"x"_s);
    QVERIFY(!list->isVisible());
    QTest::keyClick(edit1(), Qt::Key_Backspace);
    QTest::keyClick(edit1(), Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QVERIFY(form1().isVisible());
}

void SearchBoxTest::recentKeysSurviveARestartAndAreCleared() {
    search(u"apple"_s);
    search(u"\u30E1\u30ED\u30F3"_s);
    QVERIFY(form1().close());
    QVERIFY(fixture_->readSettings().ends_with(
        "[search]\r\nAsYouType=0\r\nHeaderCache=1\r\n\r\n"
        "[history]\r\nkey1=\x83\x81\x83\x8D\x83\x93\r\nkey2=apple\r\n\r\n"
        "[results]\r\nShow=0\r\nColumns=1,6,2\r\nWidths=150,100,100,100\r\nSort=\r\n\r\n"));
    startOver(fixture_->readSettings().substr(fixture_->readSettings().find("[search]")));
    QTest::keyClick(edit1(), Qt::Key_Down);
    QCOMPARE(texts(*recentKeys()), (QStringList{u"\u30E1\u30ED\u30F3"_s, u"apple"_s}));
    recentKeys()->hide();

    control<QAction>(form1(), "N4")->trigger();
    QTest::keyClick(edit1(), Qt::Key_Down);
    QVERIFY(!recentKeys()->isVisible());
    QVERIFY(form1().close());
    QVERIFY(fixture_->readSettings().find("[history]\r\nkey1=\r\nkey2=\r\n\r\n") !=
            std::string::npos);
}

void SearchBoxTest::searchAsYouTypeIsOffByDefault() {
    QVERIFY(asYouType()->isCheckable());
    QVERIFY(!asYouType()->isChecked());
    QTest::keyClicks(edit1(), u"apple"_s);
    QTest::qWait(400);
    QCOMPARE(listBox1()->count(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    startOver("[search]\r\nAsYouType=1\r\n");
    QVERIFY(asYouType()->isChecked());
    asYouType()->trigger();
    QVERIFY(form1().close());
    QVERIFY(fixture_->readSettings().find("AsYouType=0") != std::string::npos);
}

// Each run clears the list as it starts. The burst ends once the box is still: then and not
// before its key and the list it replaced are remembered. An empty box shows an empty list.
void SearchBoxTest::aBurstOfTypingIsOneRunOneStepBackAndOneRecentKey() {
    search(u"melon"_s);
    startOver("[search]\r\nAsYouType=1\r\n[history]\r\nkey1=melon\r\n");
    search(u"melon"_s);
    edit1()->clear();
    QSignalSpy clears(listBox1()->model(), &QAbstractItemModel::modelReset);
    type(u"ap"_s);
    QCOMPARE(clears.count(), 1);
    QCOMPARE(texts(*listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
    type(u"p"_s);
    QCOMPARE(texts(*listBox1()), QStringList{u"a.tav"_s});
    QTest::keyClick(edit1(), Qt::Key_Down);
    QVERIFY(!recentKeys()->isVisible());  // "app" is not yet a recent key

    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QTest::keyClick(edit1(), Qt::Key_Down);
            const bool open = recentKeys()->isVisible();
            recentKeys()->hide();
            return open;
        }(),
        4000);
    edit1()->clear();
    QTest::keyClick(edit1(), Qt::Key_Down);
    QCOMPARE(texts(*recentKeys()), (QStringList{u"app"_s, u"melon"_s}));
    recentKeys()->hide();

    type(u"x"_s);
    QTest::keyClick(edit1(), Qt::Key_Backspace);
    QTest::keyClick(edit1(), Qt::Key_Return);
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(listBox1()->count(), 0);

    QTest::keyClick(listBox1(), Qt::Key_Backspace);
    QCOMPARE(texts(*listBox1()), QStringList{u"a.tav"_s});
    QTest::keyClick(listBox1(), Qt::Key_Backspace);
    QCOMPARE(texts(*listBox1()), QStringList{u"d.tav"_s});
}

// The first run is held at a file while a key is typed; it stops, and the run of the last key
// alone fills the list, held at that file too until it is let go.
void SearchBoxTest::aKeystrokeDuringARunReplacesIt() {
    startOver("[search]\r\nAsYouType=1\r\n");
    const std::string hold = fixture_->path("data/a1.tav");
    holdRunAt(hold);
    QTest::keyClicks(edit1(), u"ap"_s);
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() != nullptr; }));
    QTest::keyClicks(edit1(), u"r"_s);
    QVERIFY(QTest::qWaitFor([this] { return listBox1()->count() == 0; }));
    QTest::qWait(400);
    release(hold);
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), QStringList{u"b.tav"_s});
}

void SearchBoxTest::narrowingWhileTypingWidensBackOnDelete() {
    search(u"p"_s);
    control<QCheckBox>(form1(), "CheckBox1")->setChecked(true);
    asYouType()->trigger();
    edit1()->clear();
    type(u"apr"_s);
    QCOMPARE(texts(*listBox1()), QStringList{u"b.tav"_s});
    QTest::keyClick(edit1(), Qt::Key_Backspace);
    QTest::keyClick(edit1(), Qt::Key_Backspace);
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() != nullptr; }));
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
}

// Escape stops a run held at a file, in the main window (once the recent keys it first closes
// are gone) and in the progress window.
void SearchBoxTest::escapeStopsARunAndF10OpensTheMenu() {
    const std::string hold = fixture_->path("data/a1.tav");
    for (QWidget* window :
         {static_cast<QWidget*>(edit1()), static_cast<QWidget*>(&fixture_->windows().Form4)}) {
        holdRunAt(hold);
        edit1()->setText(u"apple"_s);
        control<QPushButton>(form1(), "Button1")->click();
        QVERIFY(QTest::qWaitFor([this] { return listBox1()->count() == 1; }));
        if (window == edit1()) {
            QTest::keyClick(edit1(), Qt::Key_Down);
            QVERIFY(recentKeys()->isVisible());
            QTest::keyClick(recentKeys(), Qt::Key_Escape);
            QVERIFY(!recentKeys()->isVisible());
            QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(plovik::test::runEnds());
        QCOMPARE(texts(*listBox1()), QStringList{u"a.tav"_s});
        release(hold);
    }
    form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form1()));
    QTest::keyClick(edit1(), Qt::Key_F10);
    QTRY_VERIFY(control<QMenu>(form1(), "N1")->isVisible());
}

QTEST_MAIN(SearchBoxTest)
#include "search_box_test.moc"
