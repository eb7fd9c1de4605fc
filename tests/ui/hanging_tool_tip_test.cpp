// Tooltips over files on a file system that stops answering, as a network share or a dying disk
// may: the window answers all the while, a tooltip over a file that answers shows, the held one
// never shows once the pointer has moved on, and the program still ends at once.

#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolTip>
#include <optional>

#include "support/bounded_child.h"
#include "support/hanging_mount.h"
#include "support/process_threads.h"
#include "ui/lists/file_list_box.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::eventsRun;
using plovik::test::restOn;
using plovik::test::texts;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using plovik::testing::HangingMount;
using plovik::testing::threadsOfThisProcess;
using namespace Qt::Literals::StringLiterals;

class HangingToolTipTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup();

    void theWindowAnswersWhileATooltipsReadHangs();
    void aTooltipWaitedForIsDroppedWhenThePointerLeaves();
    void theProgramEndsWhileATooltipsReadHangs();

  private:
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QListWidget& files() { return *control<plovik::FileListBox>(form1(), "FileListBox1"); }
    // Shows the window over the mounted folder; false when its files do not show.
    bool startOverTheMount(HangingMount::Interrupts interrupts);
    // Lets the file system answer and waits until the workers it held have ended.
    bool releaseTheHeldWorkers(std::size_t threadsBefore);

    std::unique_ptr<UiFixture> fixture_;
    std::optional<HangingMount> mount_;
};

void HangingToolTipTest::init() {
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"answers\"\r\n");
    fixture_->writeFile("data/hang.tav", "*Title \"held\"\r\n");
}

// The mount goes before the windows that look into it.
void HangingToolTipTest::cleanup() {
    if (mount_) {
        mount_->release();
    }
    fixture_.reset();
    mount_.reset();
}

bool HangingToolTipTest::startOverTheMount(HangingMount::Interrupts interrupts) {
    mount_.emplace(fixture_->path("data"), "hang", interrupts);
    fixture_->writeSettings("[dir]\r\ndirectry=" + mount_->path() + "\r\n");
    fixture_->start().Form1.show();
    return QTest::qWaitForWindowExposed(&form1()) &&
           QTest::qWaitFor([this] { return files().count() == 2; });
}

bool HangingToolTipTest::releaseTheHeldWorkers(std::size_t threadsBefore) {
    mount_->release();
    return QTest::qWaitFor([threadsBefore] { return threadsOfThisProcess() <= threadsBefore; }) &&
           eventsRun();
}

// The held read's worker is let go; once the file system answers it ends, and what it read is not
// shown over the line the pointer rests on now.
void HangingToolTipTest::theWindowAnswersWhileATooltipsReadHangs() {
    QVERIFY(startOverTheMount(HangingMount::Interrupts::Ignored));
    QCOMPARE(texts(files()), (QStringList{u"a.tav"_s, u"hang.tav"_s}));
    const std::size_t threadsBefore = threadsOfThisProcess();
    restOn(files(), 1);
    QVERIFY(mount_->waitForWaitingCalls(1));
    QVERIFY(eventsRun());
    QVERIFY(!QToolTip::isVisible());

    const QString answered = toolTipOf(files(), 0);
    QVERIFY2(answered.contains(u"Title: answers"_s), qPrintable(answered));
    QVERIFY(releaseTheHeldWorkers(threadsBefore));
    QVERIFY2(!QToolTip::text().contains(u"held"_s), qPrintable(QToolTip::text()));
}

void HangingToolTipTest::aTooltipWaitedForIsDroppedWhenThePointerLeaves() {
    QVERIFY(startOverTheMount(HangingMount::Interrupts::Ignored));
    const std::size_t threadsBefore = threadsOfThisProcess();
    restOn(files(), 1);
    QVERIFY(mount_->waitForWaitingCalls(1));
    auto& key = *control<QLineEdit>(form1(), "Edit1");
    QCursor::setPos(key.mapToGlobal(key.rect().center()));
    QVERIFY(releaseTheHeldWorkers(threadsBefore));
    QVERIFY(!QToolTip::isVisible());
}

// In a child, which closes the window and lets go of the windows as the program does on its way
// out, then ends, while a tooltip's read is held inside a call that its end may break off.
void HangingToolTipTest::theProgramEndsWhileATooltipsReadHangs() {
    QVERIFY(startOverTheMount(HangingMount::Interrupts::EndTheCall));
    QVERIFY(plovik::testing::passesWithin(20, [this] {
        restOn(files(), 1);
        if (!mount_->waitForWaitingCalls(1) || !form1().close() || !form1().isHidden()) {
            return false;
        }
        const bool saved = fixture_->readSettings().find("[window]") != std::string::npos;
        fixture_->stop();
        return saved;
    }));
}

QTEST_MAIN(HangingToolTipTest)
#include "hanging_tool_tip_test.moc"
