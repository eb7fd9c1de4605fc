// Search runs started from the main window, over real data files.

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "ui/window_search/result_search.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::duringEvents;
using plovik::test::holdRunAt;
using plovik::test::release;
using plovik::test::texts;
using plovik::test::UiFixture;

namespace {

// The cursor the window system shows over `widget`: the application's override, if any, or the
// one Qt has given the widget's window for the control under the pointer.
Qt::CursorShape shownCursor(QWidget* widget) {
    const QCursor* override = QGuiApplication::overrideCursor();
    return override != nullptr ? override->shape()
                               : widget->window()->windowHandle()->cursor().shape();
}

}  // namespace

class SearchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void freshSearch_data();
    void freshSearch();
    void narrowModeSearchesThePreviousResults();
    void emptyKeyListsTheWholeFolder();
    void progressWindowAndCursorDuringARun();
    void stopButtonsEndTheRun_data();
    void stopButtonsEndTheRun();
    void uncheckedSearchOptionIsLeftOut();
    void searchOptionUncheckedDuringARunAppliesFromTheNextFile();
    void keyAndOptionEditedInTheMiddleOfALongRun();
    void startDuringARunIsRefused();
    void progressWindowClosedDuringARunLetsTheRunFinish();
    void folderChangedDuringARunLeavesTheRunAsStarted();
    void closeDuringARunStopsItThenSavesAndEnds();
    void failureMidRunIsReportedAndKeepsTheResults();

  private:
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QLineEdit* edit1() { return control<QLineEdit>(form1(), "Edit1"); }
    QPushButton* button1() { return control<QPushButton>(form1(), "Button1"); }
    QPushButton* button2() { return control<QPushButton>(form1(), "Button2"); }
    QCheckBox* checkBox1() { return control<QCheckBox>(form1(), "CheckBox1"); }
    QListWidget* listBox1() { return control<QListWidget>(form1(), "ListBox1"); }

    QString progressText() { return control<QLabel>(fixture_->windows().Form4, "Label1")->text(); }

    // Holds the run at the empty "a1.tav", right after the first match "a.tav", and there does
    // `action`, then lets the run go on.
    void onFirstResult(std::function<void()> action) {
        holdRunAt(fixture_->path("data/a1.tav"));
        // The action may let the events run again, and this step with them.
        duringEvents([this, action = std::move(action), acted = false]() mutable {
            if (!acted && progressText() == QStringLiteral("1/6") && listBox1()->count() == 1) {
                acted = true;
                action();
                release(fixture_->path("data/a1.tav"));
                return true;
            }
            return false;
        });
    }

    std::unique_ptr<UiFixture> fixture_;
};

// 花子 is \x89\xd4\x8e\x71 in Shift-JIS; its second byte \x71 is the ASCII "q".
void SearchTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"Apple\"\r\n");
    fixture_->writeFile("data/a1.tav", "");  // see onFirstResult
    fixture_->writeFile("data/b.tav", "*Composer \"\x8e\x52\x93\x63 \x89\xd4\x8e\x71\"\r\n");
    fixture_->writeFile("data/c.txt", "*Comment \"apple pie\"\r\n");
    fixture_->writeFile("data/D.TAV", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/e.tav", "*Title \"banana\"\r\n*Arranger 'apple'\r\n");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") + "\r\n");
    fixture_->start().Form1.show();
}

void SearchTest::freshSearch_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QStringList>("expected");
    const QStringList apples = {QStringLiteral("a.tav"), QStringLiteral("c.txt"),
                                QStringLiteral("e.tav")};
    QTest::newRow("by Enter") << QStringLiteral("apple") << true << apples;
    QTest::newRow("by the button") << QStringLiteral("APPLE") << false << apples;
    QTest::newRow("Japanese key") << QStringLiteral("花子") << true
                                  << QStringList{QStringLiteral("b.tav")};
    QTest::newRow("second byte is no letter") << QStringLiteral("q") << true << QStringList{};
    QTest::newRow("key Shift-JIS cannot hold") << QStringLiteral("apple😀") << true << QStringList{};
}

void SearchTest::freshSearch() {
    QFETCH(QString, key);
    QFETCH(bool, byEnter);
    QFETCH(QStringList, expected);
    listBox1()->addItem(QStringLiteral("left over"));
    edit1()->setText(key);
    if (byEnter) {
        QTest::keyClick(edit1(), Qt::Key_Return);
    } else {
        QTest::mouseClick(button1(), Qt::LeftButton);
    }
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), expected);
    QVERIFY(fixture_->boxes().empty());
}

void SearchTest::narrowModeSearchesThePreviousResults() {
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    checkBox1()->setChecked(true);
    edit1()->setText(QStringLiteral("pie"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), QStringList{QStringLiteral("c.txt")});
    edit1()->setText(QStringLiteral("banana"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(listBox1()->count(), 0);
}

void SearchTest::emptyKeyListsTheWholeFolder() {
    QTest::keyClick(edit1(), Qt::Key_Return);
    QVERIFY(plovik::test::runEnds());
    const QStringList all = {QStringLiteral("a.tav"), QStringLiteral("a1.tav"),
                             QStringLiteral("b.tav"), QStringLiteral("c.txt"),
                             QStringLiteral("D.TAV"), QStringLiteral("e.tav")};
    QCOMPARE(texts(*listBox1()), all);
    checkBox1()->setChecked(true);
    std::filesystem::remove(fixture_->path("data/a.tav"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), all);
}

// The pointer rests on the edit box, whose own cursor is the I-beam, then moves within the result
// list: the hourglass shows over both while the run is held at its second file.
void SearchTest::progressWindowAndCursorDuringARun() {
    plovik::TForm4& form4 = fixture_->windows().Form4;
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    QTest::mouseMove(edit1(), QPoint(5, 5));
    QCOMPARE(shownCursor(edit1()), Qt::IBeamCursor);
    bool visible = false;
    std::vector<Qt::CursorShape> cursors;
    onFirstResult([&] {
        visible = form4.isVisible();
        cursors.push_back(shownCursor(edit1()));
        QTest::mouseMove(listBox1()->viewport(), QPoint(10, 10));
        cursors.push_back(shownCursor(listBox1()->viewport()));
    });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QVERIFY(visible);
    QCOMPARE(cursors, std::vector<Qt::CursorShape>(2, Qt::WaitCursor));
    // The label may be repainted at the display's pace, but shows and fits its last text.
    QCOMPARE(progressText(), QStringLiteral("5/6"));
    QVERIFY(control<QLabel>(form4, "Label1")->updatesEnabled());
    QCOMPARE(control<QLabel>(form4, "Label1")->width(),
             control<QLabel>(form4, "Label1")->sizeHint().width());
    QVERIFY(form4.isHidden());
    QCOMPARE(shownCursor(listBox1()->viewport()), Qt::ArrowCursor);
}

void SearchTest::stopButtonsEndTheRun_data() {
    QTest::addColumn<bool>("fromProgressWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("progress window") << true;
}

void SearchTest::stopButtonsEndTheRun() {
    QFETCH(bool, fromProgressWindow);
    QPushButton* stop =
        fromProgressWindow ? control<QPushButton>(fixture_->windows().Form4, "Button1") : button2();
    onFirstResult([&] { stop->click(); });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), QStringList{QStringLiteral("a.tav")});
    QVERIFY(fixture_->windows().Form4.isHidden());
}

void SearchTest::uncheckedSearchOptionIsLeftOut() {
    control<QCheckBox>(fixture_->windows().Form6, "CheckBox1")->setChecked(false);  // Title
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), (QStringList{QStringLiteral("c.txt"), QStringLiteral("e.tav")}));
}

void SearchTest::searchOptionUncheckedDuringARunAppliesFromTheNextFile() {
    plovik::TForm6& form6 = fixture_->windows().Form6;
    onFirstResult([&] {
        control<QCheckBox>(form6, "CheckBox5")->setChecked(false);  // Arranger
    });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), (QStringList{QStringLiteral("a.tav"), QStringLiteral("c.txt")}));
}

// Far more files than a run needs to judge them all ahead of their turns, with the key and an
// option changed half way, each while the run is held at a file of its own: the files judged with
// the old ones are judged again, and each result keeps what its file was judged with.
void SearchTest::keyAndOptionEditedInTheMiddleOfALongRun() {
    fixture_->makeFolder("many");
    constexpr int kFiles = 200;
    QStringList expected;
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("f%1.tav").arg(i, 3, 10, QLatin1Char('0'));
        fixture_->writeFile("many/" + name.toStdString(),
                            "*Title \"apple\"\r\n*Composer \"pear\"\r\n");
        if (i < 150) {
            expected << name;
        }
    }
    // At the turns of index 100 and 151, after f099.tav and f149.tav.
    const std::string keyHold = fixture_->path("many/f099z.tav");
    const std::string optionHold = fixture_->path("many/f149z.tav");
    holdRunAt(keyHold);
    holdRunAt(optionHold);
    QVERIFY(fixture_->chooseFolder(fixture_->path("many")));
    duringEvents([&] {
        if (progressText() == QStringLiteral("100/202")) {
            edit1()->setText(QStringLiteral("pear"));
            release(keyHold);
        }
        if (progressText() == QStringLiteral("151/202")) {
            control<QCheckBox>(fixture_->windows().Form6, "CheckBox3")
                ->setChecked(false);  // Composer
            release(optionHold);
            return true;
        }
        return false;
    });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());

    QCOMPARE(texts(*listBox1()), expected);
    QCOMPARE(plovik::searchedKey(*listBox1()->item(99)), std::optional<std::string>("apple"));
    QCOMPARE(plovik::searchedKey(*listBox1()->item(100)), std::optional<std::string>("pear"));
    QVERIFY(plovik::searchedFields(*listBox1()->item(149))[2]);
}

void SearchTest::startDuringARunIsRefused() {
    onFirstResult([&] {
        edit1()->setText(QStringLiteral("banana"));
        QTest::keyClick(edit1(), Qt::Key_Return);
        button1()->click();
    });
    edit1()->setText(QStringLiteral("a"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    // The key is read afresh at each file's turn: "banana" holds an "a" too.
    QCOMPARE(texts(*listBox1()), (QStringList{QStringLiteral("a.tav"), QStringLiteral("e.tav")}));
}

// The title bar's close box only hides the window: the run goes on to its end, the wait cursor
// goes with it, and the next run shows the window again.
void SearchTest::progressWindowClosedDuringARunLetsTheRunFinish() {
    plovik::TForm4& form4 = fixture_->windows().Form4;
    bool closed = false;
    onFirstResult([&] { closed = form4.close(); });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QVERIFY(closed);
    QCOMPARE(texts(*listBox1()), (QStringList{QStringLiteral("a.tav"), QStringLiteral("c.txt"),
                                              QStringLiteral("e.tav")}));
    QVERIFY(form4.isHidden());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    bool shownAgain = false;
    onFirstResult([&] { shownAgain = form4.isVisible(); });
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QVERIFY(shownAgain);
}

// The run keeps the folder and the files it started with; the browser shows the new folder.
void SearchTest::folderChangedDuringARunLeavesTheRunAsStarted() {
    fixture_->makeFolder("other");
    fixture_->writeFile("other/apple.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("other/b.tav", "*Title \"apple\"\r\n");
    bool changed = false;
    onFirstResult([&] {
        Q_EMIT control<plovik::DirectoryListBox>(form1(), "DirectoryListBox1")
            ->folderRequested(fixture_->path("other"));
        changed = true;
    });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QVERIFY(changed);
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(texts(*listBox1()), (QStringList{QStringLiteral("a.tav"), QStringLiteral("c.txt"),
                                              QStringLiteral("e.tav")}));
    QCOMPARE(texts(*control<plovik::FileListBox>(form1(), "FileListBox1")),
             (QStringList{QStringLiteral("apple.tav"), QStringLiteral("b.tav")}));
    QVERIFY(fixture_->boxes().empty());
}

// The window closes at once; the run, stopped, ends on its own thread.
void SearchTest::closeDuringARunStopsItThenSavesAndEnds() {
    bool closedAtOnce = false;
    onFirstResult([&] { closedAtOnce = form1().close(); });
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QVERIFY(closedAtOnce);
    QVERIFY(form1().isHidden());
    QCOMPARE(texts(*listBox1()), QStringList{QStringLiteral("a.tav")});
    QVERIFY(fixture_->readSettings().find("[window]") != std::string::npos);
}

// As root every file opens, so the failure is a read that fails: /proc/self/mem is a regular
// file whose first bytes cannot be read.
void SearchTest::failureMidRunIsReportedAndKeepsTheResults() {
    std::filesystem::remove(fixture_->path("data/b.tav"));
    std::filesystem::create_symlink("/proc/self/mem", fixture_->path("data/b.tav"));
    edit1()->setText(QStringLiteral("apple"));
    button1()->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(texts(*listBox1()), QStringList{QStringLiteral("a.tav")});
    QCOMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].title, QStringLiteral("ui_search_test"));
    QCOMPARE(fixture_->boxes()[0].text, QStringLiteral("I/O エラー (5)"));
    QVERIFY(fixture_->windows().Form4.isHidden());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(SearchTest)
#include "search_test.moc"
