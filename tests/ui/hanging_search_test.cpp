// Searches of a folder on a file system that stops answering, as a network share or a dying disk
// may: the window answers input all the while, a stop or a close ends the search at once, and the
// program can still end.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "support/bounded_child.h"
#include "support/hanging_mount.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::eventsRun;
using plovik::test::texts;
using plovik::test::UiFixture;
using plovik::testing::HangingMount;
using namespace Qt::Literals::StringLiterals;

class HangingSearchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup();

    void stopDuringAHangingListing_data();
    void stopDuringAHangingListing();
    void closeDuringAHangingListing();
    void theProgramEndsWithAThreadHeldUp();

  private:
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QString progressText() { return control<QLabel>(fixture_->windows().Form4, "Label1")->text(); }
    // Starts a search of the mounted folder, with the subfolders or not, and returns once the
    // file system holds one of its calls: the click itself has returned long before.
    bool searchUntilHeld(bool subfolders, HangingMount::Interrupts interrupts);

    std::unique_ptr<UiFixture> fixture_;
    std::optional<HangingMount> mount_;
};

void HangingSearchTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/hang.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/z.tav", "*Title \"apple\"\r\n");
    fixture_->makeFolder("data/sub");
    fixture_->makeFolder("data/sub/hang");
    fixture_->writeFile("data/sub/hang/b.tav", "*Title \"apple\"\r\n");
}

// The mount goes before the windows that look into it.
void HangingSearchTest::cleanup() {
    if (mount_) {
        mount_->release();
    }
    fixture_.reset();
    mount_.reset();
}

bool HangingSearchTest::searchUntilHeld(bool subfolders, HangingMount::Interrupts interrupts) {
    mount_.emplace(fixture_->path("data"), "hang", interrupts);
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    fixture_->start().Form1.show();
    control<QAction>(form1(), "N3")->setChecked(subfolders);
    control<QLineEdit>(form1(), "Edit1")->setText(u"apple"_s);
    control<QPushButton>(form1(), "Button1")->click();
    return mount_->waitForWaitingCalls(1);
}

void HangingSearchTest::stopDuringAHangingListing_data() {
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QString>("heldAt");
    QTest::newRow("a folder's listing") << true << u"列挙中 "_s;
    QTest::newRow("a file's read") << false << u"1/3"_s;
}

void HangingSearchTest::stopDuringAHangingListing() {
    QFETCH(bool, subfolders);
    QFETCH(QString, heldAt);
    QVERIFY(searchUntilHeld(subfolders, HangingMount::Interrupts::Ignored));
    QVERIFY(eventsRun());
    QTRY_VERIFY(progressText().startsWith(heldAt));
    control<QLineEdit>(form1(), "Edit1")->setText(u"pear"_s);
    QVERIFY(eventsRun());

    control<QPushButton>(form1(), "Button2")->click();
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 5000));
    QVERIFY(fixture_->windows().Form4.isHidden());
    QCOMPARE(texts(*control<QListWidget>(form1(), "ListBox1")),
             subfolders ? QStringList{} : QStringList{u"a.tav"_s});
}

void HangingSearchTest::closeDuringAHangingListing() {
    QVERIFY(searchUntilHeld(true, HangingMount::Interrupts::Ignored));
    QVERIFY(form1().close());
    QVERIFY(form1().isHidden());
    QVERIFY(fixture_->readSettings().find("[window]") != std::string::npos);
    QVERIFY(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 5000));
}

// In a child, which closes the window and lets go of the windows and their search as the program
// does on its way out, then ends, while a listing thread is held inside a call that its end may
// break off (as on a network share): nothing on the way waits for that thread.
void HangingSearchTest::theProgramEndsWithAThreadHeldUp() {
    mount_.emplace(fixture_->path("data"), "hang", HangingMount::Interrupts::EndTheCall);
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    fixture_->start().Form1.show();
    QVERIFY(plovik::testing::passesWithin(20, [this] {
        control<QAction>(form1(), "N3")->setChecked(true);
        control<QLineEdit>(form1(), "Edit1")->setText(u"apple"_s);
        control<QPushButton>(form1(), "Button1")->click();
        if (!mount_->waitForWaitingCalls(1) || !form1().close()) {
            return false;
        }
        fixture_->stop();
        return true;
    }));
}

QTEST_MAIN(HangingSearchTest)
#include "hanging_search_test.moc"
