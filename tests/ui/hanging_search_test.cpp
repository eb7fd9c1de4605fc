// Searches of a folder on a file system that stops answering, as a network share or a dying disk
// may: the window answers input all the while, a stop or a close ends the search at once, and the
// program can still end.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "hanging_ui_fixture.h"
#include "support/bounded_child.h"

using plovik::test::eventsRun;
using plovik::test::HangingUiFixture;
using plovik::test::RunEndWait;
using plovik::test::texts;
using plovik::test::WindowsPage;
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
    WindowsPage page() { return fixture_->page(); }
    // Starts a search of the mounted folder, with the subfolders or not, and returns once the
    // file system holds one of its calls: the click itself has returned long before.
    bool searchUntilHeld(bool subfolders, HangingUiFixture::Interrupts interrupts);

    std::unique_ptr<HangingUiFixture> fixture_;
};

void HangingSearchTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<HangingUiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/hang.tav", "*Title \"apple\"\r\n");
    fixture_->writeFile("data/z.tav", "*Title \"apple\"\r\n");
    fixture_->makeFolder("data/sub");
    fixture_->makeFolder("data/sub/hang");
    fixture_->writeFile("data/sub/hang/b.tav", "*Title \"apple\"\r\n");
}

void HangingSearchTest::cleanup() {
    fixture_.reset();
}

bool HangingSearchTest::searchUntilHeld(bool subfolders, HangingUiFixture::Interrupts interrupts) {
    fixture_->mountOver("data", interrupts);
    fixture_->startInTheMount();
    page().menuEntry("N3").setChecked(subfolders);
    page().edit1().setText(u"apple"_s);
    page().button1().click();
    return fixture_->mount().waitForWaitingCalls(1);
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
    QVERIFY(searchUntilHeld(subfolders, HangingUiFixture::Interrupts::Ignored));
    QVERIFY(eventsRun());
    QTRY_VERIFY(page().progressText().startsWith(heldAt));
    page().edit1().setText(u"pear"_s);
    QVERIFY(eventsRun());

    const RunEndWait end(page());
    page().button2().click();
    QVERIFY(end.comes(std::chrono::seconds(5)));
    QVERIFY(page().form4().isHidden());
    QCOMPARE(texts(page().listBox1()), subfolders ? QStringList{} : QStringList{u"a.tav"_s});
}

void HangingSearchTest::closeDuringAHangingListing() {
    QVERIFY(searchUntilHeld(true, HangingUiFixture::Interrupts::Ignored));
    const RunEndWait end(page());
    QVERIFY(page().form1().close());
    QVERIFY(page().form1().isHidden());
    QVERIFY(fixture_->readSettings().find("[window]") != std::string::npos);
    QVERIFY(end.comes(std::chrono::seconds(5)));
}

// In a child, which closes the window and lets go of the windows and their search as the program
// does on its way out, then ends, while a listing thread is held inside a call that its end may
// break off (as on a network share): nothing on the way waits for that thread.
void HangingSearchTest::theProgramEndsWithAThreadHeldUp() {
    fixture_->mountOver("data", HangingUiFixture::Interrupts::EndTheCall);
    fixture_->startInTheMount();
    QVERIFY(plovik::testing::passesWithin(20, [this] {
        page().menuEntry("N3").setChecked(true);
        page().edit1().setText(u"apple"_s);
        page().button1().click();
        if (!fixture_->mount().waitForWaitingCalls(1) || !page().form1().close()) {
            return false;
        }
        fixture_->stop();
        return true;
    }));
}

QTEST_MAIN(HangingSearchTest)
#include "hanging_search_test.moc"
