// Browsing a collection on a file system that stops answering, as a sleeping share or a dying
// disk may: the window answers all the while, a newer choice of folder wins over a late answer,
// and a close ends the program at once with its settings saved.

#include <QListView>
#include <QTest>
#include <optional>

#include "support/bounded_child.h"
#include "support/hanging_mount.h"
#include "ui/browsing/directory_list_box.h"
#include "ui/lists/file_list_box.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::eventsRun;
using plovik::test::texts;
using plovik::test::UiFixture;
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
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    plovik::DirectoryListBox& folders() {
        return *control<plovik::DirectoryListBox>(form1(), "DirectoryListBox1");
    }
    QStringList files() { return texts(*control<plovik::FileListBox>(form1(), "FileListBox1")); }

    std::unique_ptr<UiFixture> fixture_;
    std::optional<HangingMount> mount_;
};

void HangingBrowseTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data/hang");
    fixture_->writeFile("data/hang/h.tav", "");
    fixture_->makeFolder("data/other");
    fixture_->writeFile("data/other/o.tav", "");
    fixture_->writeFile("data/a.tav", "");
}

// The mount goes before the windows that look into it.
void HangingBrowseTest::cleanup() {
    if (mount_) {
        mount_->release();
    }
    fixture_.reset();
    mount_.reset();
}

// While the folder hangs the lists go on showing the folder before it and say that they wait;
// the folder chosen next is shown, and the hanging one's answer, when it comes, is dropped.
void HangingBrowseTest::aNewerChoiceWinsOverAHangingFolder() {
    mount_.emplace(fixture_->path("data"), "hang");
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    fixture_->start().Form1.show();
    QCOMPARE(files(), QStringList{u"a.tav"_s});

    Q_EMIT folders().folderRequested(mount_->pathOf("hang"));
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    QVERIFY(folders().isWaiting());
    QTRY_COMPARE(folders().viewport()->cursor().shape(), Qt::BusyCursor);
    QCOMPARE(folders().folder(), mount_->path());
    QCOMPARE(files(), QStringList{u"a.tav"_s});

    QVERIFY(fixture_->chooseFolder(mount_->pathOf("other")));
    QCOMPARE(files(), QStringList{u"o.tav"_s});
    QCOMPARE(folders().viewport()->cursor().shape(), Qt::ArrowCursor);
    mount_->release();
    QTest::qWait(200);  // room for the late answer, which must change nothing
    QCOMPARE(folders().folder(), mount_->pathOf("other"));
    QCOMPARE(files(), QStringList{u"o.tav"_s});
    QVERIFY(fixture_->boxes().empty());
}

// The window is shown at once and works; a close while the stored folder still hangs keeps that
// folder for the next start.
void HangingBrowseTest::startUpInAHangingFolderShowsTheWindowAndKeepsTheFolder() {
    mount_.emplace(fixture_->path("data"), "hang");
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->pathOf("hang") + "\r\n");
    fixture_->start(UiFixture::FolderWait::No).Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    QCOMPARE(form1().windowTitle(), u"Plovik"_s);
    QVERIFY(folders().isWaiting());

    QVERIFY(form1().close());
    QVERIFY(form1().isHidden());
    const std::string saved = fixture_->readSettings();
    QVERIFY2(saved.find("directry=" + mount_->pathOf("hang") + "\r\n") != std::string::npos,
             saved.c_str());
}

// In a child, which closes the window and lets go of the windows as the program does on its way
// out, then ends, while the folder's listing is held inside a call that its end may break off
// (as on a network share): nothing on the way waits for that listing.
void HangingBrowseTest::theProgramEndsWhileAFolderHangs() {
    mount_.emplace(fixture_->path("data"), "hang", HangingMount::Interrupts::EndTheCall);
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    fixture_->start().Form1.show();
    QVERIFY(plovik::testing::passesWithin(20, [this] {
        Q_EMIT folders().folderRequested(mount_->pathOf("hang"));
        if (!mount_->waitForWaitingCalls(1) || !form1().close()) {
            return false;
        }
        fixture_->stop();
        return true;
    }));
}

QTEST_MAIN(HangingBrowseTest)
#include "hanging_browse_test.moc"
