// The launch of the player, "open the folder" and the drive box's labels on a file system that
// stops answering, as a network share or a dying disk may: each is answered by a worker, so the
// window's events run, a second launch still starts, a close closes at once, and an answer that
// comes after the window has gone does nothing.

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

#include "hanging_ui_fixture.h"
#include "platform/volumes.h"
#include "ui/browsing/drive_combo_box.h"
#include "ui/lists/file_list_box.h"
#include "ui/lists/name_items.h"
#include "ui/window_search/window_search.h"

using plovik::test::choose;
using plovik::test::eventsRun;
using plovik::test::HangingUiFixture;
using plovik::test::rightClick;
using plovik::test::WindowsPage;
using plovik::testing::HangingMount;
using namespace Qt::Literals::StringLiterals;

class HangingLaunchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup();

    void launchHeldUp_data();
    void launchHeldUp();
    void answerAfterTheWindowHasGoneDoesNothing();
    void openFolderHeldUp();
    void driveBoxFillsWhenItsLabelAnswers();

  private:
    WindowsPage page() { return fixture_->page(); }
    // The share, whose folder `hang` does not answer even a lookup.
    void mountTheShare();
    // Shows the local folder, and the result hang/b.tav of a search of the share.
    void startWithAResultOnTheShare(const std::string& playerPath);
    // Starts the player on the selected line of `list` as Enter does.
    static void launchFrom(QListWidget& list, int row);

    std::unique_ptr<HangingUiFixture> fixture_;
};

void HangingLaunchTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<HangingUiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "");
    fixture_->makeFolder("share/hang");
    fixture_->writeFile("share/hang/b.tav", "");
    fixture_->writeStandInPlayer("share/hang/tavo");
    fixture_->writeFile("share/hang.img", std::string(std::size_t{64} << 10, '\0'));
    qputenv("WINEPREFIX", QByteArray::fromStdString(fixture_->path("no-prefix-yet")));
}

void HangingLaunchTest::cleanup() {
    fixture_.reset();
    qunsetenv("WINEPREFIX");
}

void HangingLaunchTest::mountTheShare() {
    fixture_->mountOver("share", HangingUiFixture::Interrupts::Ignored,
                        HangingUiFixture::Lookups::Held);
}

void HangingLaunchTest::startWithAResultOnTheShare(const std::string& playerPath) {
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=" + playerPath + "\r\n");
    fixture_->start().Form1.show();
    page().form1().search().restoreSearchDir(fixture_->mount().path());
    page().listBox1().addItem(plovik::newNameItem("hang/b.tav"));
}

void HangingLaunchTest::launchFrom(QListWidget& list, int row) {
    list.setCurrentRow(row);
    QTest::keyClick(&list, Qt::Key_Return);
}

void HangingLaunchTest::launchHeldUp_data() {
    QTest::addColumn<bool>("playerOnTheShare");
    QTest::newRow("the player's file, at its start") << true;
    QTest::newRow("the target, at Wine's drive checks") << false;
}

// The held launch is let go of; the next one starts the local player on a local file.
void HangingLaunchTest::launchHeldUp() {
    QFETCH(bool, playerOnTheShare);
    mountTheShare();
    startWithAResultOnTheShare(playerOnTheShare ? fixture_->mount().pathOf("hang/tavo")
                                                : fixture_->path("gone/Tavo.exe"));
    launchFrom(page().listBox1(), 0);
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    QVERIFY(eventsRun());

    page().form1().PlayerPath = fixture_->writeStandInPlayer();
    launchFrom(page().fileListBox1(), 0);
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("data/a.tav"));

    QVERIFY(page().form1().close());
    QVERIFY(page().form1().isHidden());
    QVERIFY(fixture_->readSettings().find("[window]") != std::string::npos);
    QVERIFY(fixture_->boxes().empty());
}

// A launch that fails once the share answers would show a box; its window has gone by then.
void HangingLaunchTest::answerAfterTheWindowHasGoneDoesNothing() {
    mountTheShare();
    startWithAResultOnTheShare(fixture_->path("gone/Tavo.exe"));
    launchFrom(page().listBox1(), 0);
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    fixture_->stop();
    fixture_->mount().release();
    QTest::qWait(200);
    QVERIFY(fixture_->boxes().empty());
}

// The folder opens once its file system answers; until then the menu goes on working.
void HangingLaunchTest::openFolderHeldUp() {
    mountTheShare();
    startWithAResultOnTheShare(fixture_->writeStandInPlayer());
    choose(rightClick(page().listBox1(), 0), "openFolder");
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    choose(rightClick(page().listBox1(), 0), "copyFullPath");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(fixture_->mount().pathOf("hang/b.tav")));
    QVERIFY(fixture_->openedOnDesktop().empty());

    fixture_->mount().release();
    QTRY_COMPARE(fixture_->openedOnDesktop().size(), 1u);
    QCOMPARE(fixture_->openedOnDesktop()[0].toLocalFile(),
             QString::fromStdString(fixture_->mount().pathOf("hang")));
    QVERIFY(fixture_->boxes().empty());
}

// The volume's device is an image on the share, whose label libblkid reads from its first
// blocks. A folder followed meanwhile is selected when the lines come.
void HangingLaunchTest::driveBoxFillsWhenItsLabelAnswers() {
    fixture_->mountOver("share");
    const std::string volume = fixture_->path("data");
    const std::string device = fixture_->mount().pathOf("hang.img");
    plovik::DriveComboBox box(nullptr);
    box.listInBackground([volume, device] {
        return plovik::volumesFromMountInfo(
            "36 1 8:1 / " + volume + " rw - ext4 " + device + " rw\n", "\text4\n",
            [](const std::string& source) { return plovik::probeVolumeLabel(source); });
    });
    QVERIFY(fixture_->mount().waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    box.followFolder(volume + "/songs");
    QCOMPARE(box.count(), 0);

    fixture_->mount().release();
    QTRY_COMPARE(box.count(), 2);
    QVERIFY(box.itemText(1).startsWith(QString::fromStdString(volume)));
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.driveFolder(), volume + "/songs");
}

QTEST_MAIN(HangingLaunchTest)
#include "hanging_launch_test.moc"
