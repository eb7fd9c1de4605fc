// Searches of a folder's whole tree, with the settings menu's subfolder option.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/hanging_mount.h"
#include "ui_fixture.h"

using plovik::test::RunEndWait;
using plovik::test::texts;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using plovik::test::WindowsPage;
using plovik::testing::HangingMount;
using namespace Qt::Literals::StringLiterals;

// Each test function, and each data row, gets a fresh fixture from init; cleanup drops it, so
// neither the windows nor the temporary tree carry over.
class SubfolderSearchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void optionIsACheckUncheckedAtStart();
    void freshSearchTakesTheTree_data();
    void freshSearchTakesTheTree();
    void narrowModeToolTipAndLaunchUseTheRelativePath();
    void stopOrCloseDuringTheListingOfALargeTree_data();
    void stopOrCloseDuringTheListingOfALargeTree();

  private:
    WindowsPage page() { return fixture_->page(); }

    std::unique_ptr<UiFixture> fixture_;
};

// 曲 is \x8b\xc8 in Shift-JIS.
void SubfolderSearchTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    // The tree mixes cases a walk must tell apart: a folder named like a data file (alpha/x.tav),
    // a folder whose name starts with a dot, and a name with a space.
    for (const char* folder :
         {"data", "data/Sub", "data/alpha", "data/alpha/x.tav", "data/.git", "data/my songs"}) {
        fixture_->makeFolder(folder);
    }
    fixture_->writeFile("data/b.tav", "*Title \"Apple\"\r\n");
    fixture_->writeFile("data/A.TAV", "*Title \"Apple\"\r\n");
    fixture_->writeFile("data/Sub/c.tav", "*Title \"Apple\"\r\n");
    fixture_->writeFile("data/Sub/d.txt", "*Title \"Pear\"\r\n");
    fixture_->writeFile("data/alpha/x.tav/e.txt", "*Comment \"apple pie\"\r\n");
    // It matches the key, yet no expected list holds it, so the walk leaves the .git folder out.
    fixture_->writeFile("data/.git/f.tav", "*Title \"Apple\"\r\n");
    fixture_->writeFile("data/my songs/\x8b\xc8.tav", "*Title \"Apple\"\r\n");
    // A link from Sub back to data: no expected list has a loop/ line, so the walk does not go
    // down it and the tree is listed once.
    std::filesystem::create_symlink(fixture_->path("data"), fixture_->path("data/Sub/loop"));
    // A link to a file, by contrast, is listed under its own path, Sub/link.tav.
    std::filesystem::create_symlink(fixture_->path("data/b.tav"),
                                    fixture_->path("data/Sub/link.tav"));
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n");
    fixture_->start().Form1.show();
}

void SubfolderSearchTest::optionIsACheckUncheckedAtStart() {
    QCOMPARE(page().menuEntry("N3").text(), u"サブフォルダも検索する"_s);
    QVERIFY(page().menuEntry("N3").isCheckable());
    QVERIFY(!page().menuEntry("N3").isChecked());
}

void SubfolderSearchTest::freshSearchTakesTheTree_data() {
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("off: the folder alone") << false << u"apple"_s << QStringList{u"b.tav"_s};
    // Files of a folder come before its subfolders, and names sort without regard to case: alpha,
    // my songs, Sub.
    QTest::newRow("on: depth first, relative paths")
        << true << u"apple"_s
        << QStringList{u"b.tav"_s, u"alpha/x.tav/e.txt"_s, u"my songs/曲.tav"_s, u"Sub/c.tav"_s,
                       u"Sub/link.tav"_s};
    // An empty key lists every file whatever its extension (Sub/d.txt, A.TAV), still without the
    // .git folder and the loop.
    QTest::newRow("on, empty key: every file of the tree")
        << true << QString()
        << QStringList{u"A.TAV"_s,     u"b.tav"_s,     u"alpha/x.tav/e.txt"_s, u"my songs/曲.tav"_s,
                       u"Sub/c.tav"_s, u"Sub/d.txt"_s, u"Sub/link.tav"_s};
}

void SubfolderSearchTest::freshSearchTakesTheTree() {
    QFETCH(bool, subfolders);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    page().menuEntry("N3").setChecked(subfolders);
    QVERIFY(page().search(key));
    QCOMPARE(texts(page().listBox1()), expected);
    QVERIFY(fixture_->boxes().empty());
}

// A narrowing searches the results as they stand, whatever the option says; the tooltip reads
// the file in its subfolder, and the player gets the file's full path.
void SubfolderSearchTest::narrowModeToolTipAndLaunchUseTheRelativePath() {
    page().menuEntry("N3").setChecked(true);
    QVERIFY(page().search(u"apple"_s));
    // Turning the option off shows that the narrowing does not go back to the folder: pie is
    // sought in the five apple lines, and only e.txt's comment holds it.
    page().menuEntry("N3").setChecked(false);
    page().checkBox1().setChecked(true);
    QVERIFY(page().search(u"pie"_s));
    QCOMPARE(texts(page().listBox1()), QStringList{u"alpha/x.tav/e.txt"_s});
    const QString tip = toolTipOf(page().listBox1(), 0);
    QVERIFY2(tip.contains(u"Comment: apple pie"_s), qPrintable(tip));
    page().listBox1().setCurrentRow(0);
    QTest::keyClick(&page().listBox1(), Qt::Key_Return);
    const std::vector<std::string> words = fixture_->launchWords();
    QCOMPARE(words.size(), 2u);
    QCOMPARE(words[1], fixture_->path("data") + "/alpha/x.tav/e.txt");
}

void SubfolderSearchTest::stopOrCloseDuringTheListingOfALargeTree_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("stop") << false;
    QTest::newRow("close") << true;
}

// A large tree whose last folder's listing hangs, as on a share that stops answering, holds the
// run in its listing: the progress window says how many files the listing has found, and a stop
// or a close ends the run there, before any file is searched.
void SubfolderSearchTest::stopOrCloseDuringTheListingOfALargeTree() {
    QFETCH(bool, close);
    // The hanging mount cannot be made everywhere; the test is skipped with the reason it gives.
    if (const auto& why = HangingMount::whyUnavailable()) {
        QSKIP(why->c_str());
    }
    // Four hundred folders with one song.tav each, so the listing has found 400 files by the time
    // it reaches the folder that hangs.
    constexpr int kFolders = 400;
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string name = "data/many/" + std::to_string(folder);
        std::filesystem::create_directories(fixture_->path(name));
        fixture_->writeFile(name + "/song.tav", "*Title \"Apple\"\r\n");
    }
    fixture_->makeFolder("data/many/hang");
    HangingMount mount(fixture_->path("data/many"), "hang");
    plovik::TForm1& form1 = page().form1();
    QVERIFY(fixture_->chooseFolder(mount.path()));
    page().menuEntry("N3").setChecked(true);
    page().edit1().setText(u"apple"_s);
    const RunEndWait end(page());
    page().button1().click();
    // Waits for a call held by the mount, so the listing has reached the hanging folder before the
    // progress text is checked.
    QVERIFY(mount.waitForWaitingCalls(1));
    // QTRY_COMPARE polls while events run; the text carries kFolders, 400.
    QTRY_COMPARE(page().progressText(), u"列挙中 %1"_s.arg(kFolders));

    if (close) {
        QVERIFY(form1.close());
    } else {
        page().button2().click();
    }
    QVERIFY(end.comes());
    // No line was added: the run ended before any file was searched.
    QCOMPARE(page().listBox1().count(), 0);
    QVERIFY(page().form4().isHidden());
    // The main window is hidden only in the close row; a stop leaves it shown.
    QCOMPARE(form1.isHidden(), close);
    // The held call is let go before the mount is destroyed at the end of the scope.
    mount.release();
}

QTEST_MAIN(SubfolderSearchTest)
#include "subfolder_search_test.moc"
