// Browsing a collection on a file system that stops answering, as a sleeping share or a dying
// disk may: the window answers all the while, a newer choice of folder wins over a late answer,
// and a close ends the program at once with its settings saved.

#include <QListView>
#include <QTest>

#include "hanging_ui_fixture.h"
#include "support/bounded_child.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/lists/file_list_box.h"

using plovik::test::eventsRun;
using plovik::test::HangingUiFixture;
using plovik::test::texts;
using plovik::test::WindowsPage;
using plovik::testing::HangingMount;
using namespace Qt::Literals::StringLiterals;

class HangingBrowseTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup();

    void aNewerChoiceWinsOverAHangingFolder();
    void startUpInAHangingFolderShowsTheWindowAndKeepsTheFolder();
    void theProgramEndsWhileAFolderHangs();

  private:
    WindowsPage page() { return fixture_->page(); }

    std::unique_ptr<HangingUiFixture> fixture_;
};

void HangingBrowseTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<HangingUiFixture>();
    fixture_->makeFolder("data/hang");
    fixture_->writeFile("data/hang/h.tav", "");
    fixture_->makeFolder("data/other");
    fixture_->writeFile("data/other/o.tav", "");
    fixture_->writeFile("data/a.tav", "");
}

void HangingBrowseTest::cleanup() {
    fixture_.reset();
}

// While the folder hangs the lists go on showing the folder before it and say that they wait;
// the folder chosen next is shown, and the hanging one's answer, when it comes, is dropped.
void HangingBrowseTest::aNewerChoiceWinsOverAHangingFolder() {
    fixture_->mountOver("data");
    fixture_->startInTheMount();
    QCOMPARE(texts(page().fileListBox1()), QStringList{u"a.tav"_s});

    Q_EMIT page().directoryListBox1().folderRequested(fixture_->mount().pathOf("hang"));
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    QVERIFY(page().directoryListBox1().isWaiting());
    QTRY_COMPARE(page().directoryListBox1().viewport()->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(page().directoryListBox1().folder(), fixture_->mount().path());
    QCOMPARE(texts(page().fileListBox1()), QStringList{u"a.tav"_s});

    QVERIFY(fixture_->chooseFolder(fixture_->mount().pathOf("other")));
    QCOMPARE(texts(page().fileListBox1()), QStringList{u"o.tav"_s});
    QCOMPARE(page().directoryListBox1().viewport()->cursor().shape(), Qt::ArrowCursor);
    fixture_->mount().release();
    QTest::qWait(200);  // room for the late answer, which must change nothing
    QCOMPARE(page().directoryListBox1().folder(), fixture_->mount().pathOf("other"));
    QCOMPARE(texts(page().fileListBox1()), QStringList{u"o.tav"_s});
    QVERIFY(fixture_->boxes().empty());
}

// The window is shown at once and works; a close while the stored folder still hangs keeps that
// folder for the next start.
void HangingBrowseTest::startUpInAHangingFolderShowsTheWindowAndKeepsTheFolder() {
    fixture_->mountOver("data");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->mount().pathOf("hang") + "\r\n");
    fixture_->start(HangingUiFixture::FolderWait::No).Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page().form1()));
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    QCOMPARE(page().form1().windowTitle(), u"Plovik"_s);
    QVERIFY(page().directoryListBox1().isWaiting());

    QVERIFY(page().form1().close());
    QVERIFY(page().form1().isHidden());
    const std::string saved = fixture_->readSettings();
    QVERIFY2(
        saved.find("directry=" + fixture_->mount().pathOf("hang") + "\r\n") != std::string::npos,
        saved.c_str());
}

// In a child, which closes the window and lets go of the windows as the program does on its way
// out, then ends, while the folder's listing is held inside a call that its end may break off
// (as on a network share): nothing on the way waits for that listing.
void HangingBrowseTest::theProgramEndsWhileAFolderHangs() {
    fixture_->mountOver("data", HangingUiFixture::Interrupts::EndTheCall);
    fixture_->startInTheMount();
    QVERIFY(plovik::testing::passesWithin(20, [this] {
        Q_EMIT page().directoryListBox1().folderRequested(fixture_->mount().pathOf("hang"));
        if (!fixture_->mount().waitForWaitingCalls(1) || !page().form1().close()) {
            return false;
        }
        fixture_->stop();
        return true;
    }));
}

QTEST_MAIN(HangingBrowseTest)
#include "hanging_browse_test.moc"
