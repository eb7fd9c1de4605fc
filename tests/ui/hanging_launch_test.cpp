// The launch of the player, "open the folder" and the drive box's labels on a file system that
// stops answering, as a network share or a dying disk may: each is answered by a worker, so the
// window's events run, a second launch still starts, a close closes at once, and an answer that
// comes after the window has gone does nothing.

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <optional>

#include "platform/volumes.h"
#include "support/hanging_mount.h"
#include "ui/browsing/drive_combo_box.h"
#include "ui/lists/file_list_box.h"
#include "ui/lists/name_items.h"
#include "ui/window_search/window_search.h"
#include "ui_fixture.h"

using plovik::test::choose;
using plovik::test::control;
using plovik::test::eventsRun;
using plovik::test::rightClick;
using plovik::test::UiFixture;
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
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QListWidget& results() { return *control<QListWidget>(form1(), "ListBox1"); }
    // The share, whose folder `hang` does not answer even a lookup.
    void mountTheShare();
    // Shows the local folder, and the result hang/b.tav of a search of the share.
    void startWithAResultOnTheShare(const std::string& playerPath);
    // Starts the player on the selected line of `list` as Enter does.
    static void launchFrom(QListWidget& list, int row);

    std::unique_ptr<UiFixture> fixture_;
    std::optional<HangingMount> mount_;
};

void HangingLaunchTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "");
    fixture_->makeFolder("share/hang");
    fixture_->writeFile("share/hang/b.tav", "");
    fixture_->writeStandInPlayer("share/hang/tavo");
    fixture_->writeFile("share/hang.img", std::string(std::size_t{64} << 10, '\0'));
    qputenv("WINEPREFIX", QByteArray::fromStdString(fixture_->path("no-prefix-yet")));
}

// The mount goes before the windows that look into it.
void HangingLaunchTest::cleanup() {
    if (mount_) {
        mount_->release();
    }
    fixture_.reset();
    mount_.reset();
    qunsetenv("WINEPREFIX");
}

void HangingLaunchTest::mountTheShare() {
    mount_.emplace(fixture_->path("share"), "hang", HangingMount::Interrupts::Ignored,
                   HangingMount::Lookups::Held);
}

void HangingLaunchTest::startWithAResultOnTheShare(const std::string& playerPath) {
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=" + playerPath + "\r\n");
    fixture_->start().Form1.show();
    form1().search().restoreSearchDir(mount_->path());
    results().addItem(plovik::newNameItem("hang/b.tav"));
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
    startWithAResultOnTheShare(playerOnTheShare ? mount_->pathOf("hang/tavo")
                                                : fixture_->path("gone/Tavo.exe"));
    launchFrom(results(), 0);
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());

    form1().PlayerPath = fixture_->writeStandInPlayer();
    launchFrom(*control<plovik::FileListBox>(form1(), "FileListBox1"), 0);
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("data/a.tav"));

    QVERIFY(form1().close());
    QVERIFY(form1().isHidden());
    QVERIFY(fixture_->readSettings().find("[window]") != std::string::npos);
    QVERIFY(fixture_->boxes().empty());
}

// A launch that fails once the share answers would show a box; its window has gone by then.
void HangingLaunchTest::answerAfterTheWindowHasGoneDoesNothing() {
    mountTheShare();
    startWithAResultOnTheShare(fixture_->path("gone/Tavo.exe"));
    launchFrom(results(), 0);
    QVERIFY(mount_->waitForWaitingCalls(1));
    fixture_->stop();
    mount_->release();
    QTest::qWait(200);
    QVERIFY(fixture_->boxes().empty());
}

// The folder opens once its file system answers; until then the menu goes on working.
void HangingLaunchTest::openFolderHeldUp() {
    mountTheShare();
    startWithAResultOnTheShare(fixture_->writeStandInPlayer());
    choose(rightClick(results(), 0), "openFolder");
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    choose(rightClick(results(), 0), "copyFullPath");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(mount_->pathOf("hang/b.tav")));
    QVERIFY(fixture_->openedOnDesktop().empty());

    mount_->release();
    QTRY_COMPARE(fixture_->openedOnDesktop().size(), 1u);
    QCOMPARE(fixture_->openedOnDesktop()[0].toLocalFile(),
             QString::fromStdString(mount_->pathOf("hang")));
    QVERIFY(fixture_->boxes().empty());
}

// The volume's device is an image on the share, whose label libblkid reads from its first
// blocks. A folder followed meanwhile is selected when the lines come.
void HangingLaunchTest::driveBoxFillsWhenItsLabelAnswers() {
    mount_.emplace(fixture_->path("share"), "hang");
    const std::string volume = fixture_->path("data");
    const std::string device = mount_->pathOf("hang.img");
    plovik::DriveComboBox box(nullptr);
    box.listInBackground([volume, device] {
        return plovik::volumesFromMountInfo(
            "36 1 8:1 / " + volume + " rw - ext4 " + device + " rw\n", "\text4\n",
            [](const std::string& source) { return plovik::probeVolumeLabel(source); });
    });
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    box.followFolder(volume + "/songs");
    QCOMPARE(box.count(), 0);

    mount_->release();
    QTRY_COMPARE(box.count(), 2);
    QVERIFY(box.itemText(1).startsWith(QString::fromStdString(volume)));
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.driveFolder(), volume + "/songs");
}

QTEST_MAIN(HangingLaunchTest)
#include "hanging_launch_test.moc"
