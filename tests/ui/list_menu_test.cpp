// The context menu of the result list and the file list.

#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <filesystem>

#include "platform/executable_path.h"
#include "ui/widgets/outer_bounds.h"
#include "ui_fixture.h"

using plovik::test::choose;
using plovik::test::control;
using plovik::test::isEnabled;
using plovik::test::rightClick;
using plovik::test::UiFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

// 曲 in Shift-JIS: the results' folder is no UTF-8.
const std::string kSongs = "data/\x8b\xc8";

// Reads the bytes as UTF-8, so it is used only on UTF-8 parts such as the fixture path of data and
// the file names; the Shift-JIS folder is written out as 曲 instead.
QString decoded(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Keeps the text before a tab, dropping any shortcut text; a separator gives an empty string,
// matching the QString() in the expected lists.
QStringList entryTexts(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        entries << action->text().section(u'\t', 0, 0);
    }
    return entries;
}

}  // namespace

class ListMenuTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void entriesAndWhenTheyAreEnabled();
    void entriesActOnTheLineRightClicked_data();
    void entriesActOnTheLineRightClicked();
    void keyboardOpensTheMenuAtTheSelectedLine_data();
    void keyboardOpensTheMenuAtTheSelectedLine();
    void folderThatCannotBeOpenedIsReported_data();
    void folderThatCannotBeOpenedIsReported();

  private:
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QListWidget& listNamed(const QString& name) { return *form1().findChild<QListWidget*>(name); }

    std::unique_ptr<UiFixture> fixture_;
};

// The results are found in the Shift-JIS folder; the folder list then moves on to another.
void ListMenuTest::init() {
    // a.tav and b.tav in the Shift-JIS folder match okano and c.tav does not; choosing the other
    // folder afterwards makes the file list show x.tav and y.tav while the results stay in their
    // own folder, so each list's entries must use their own folder.
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder(kSongs);
    fixture_->makeFolder("other");
    fixture_->writeFile(kSongs + "/a.tav", "*Title \"Okano\"\r\n");
    fixture_->writeFile(kSongs + "/b.tav", "*Comment \"okano\"\r\n");
    fixture_->writeFile(kSongs + "/c.tav", "*Title \"Natsu\"\r\n");
    fixture_->writeFile("other/x.tav", "");
    fixture_->writeFile("other/y.tav", "");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path(kSongs) + "\r\n[file]\r\ntavo=" +
                            fixture_->writeStandInPlayer() + "\r\n[TavoOp]\r\np=1\r\n");
    fixture_->start();
    form1().show();
    plovik::setOuterBounds(form1(), QRect(0, 0, 643, 523));
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    control<QLineEdit>(form1(), "Edit1")->setText(u"okano"_s);
    control<QPushButton>(form1(), "Button1")->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(control<QListWidget>(form1(), "ListBox1")->count(), 2);
    QVERIFY(fixture_->chooseFolder(fixture_->path("other")));
}

// The file list's menu has four entries, and the result list's adds a separator and a step-back
// entry; with no line under the click and none selected, only opening and copying are enabled.
void ListMenuTest::entriesAndWhenTheyAreEnabled() {
    const QStringList fileEntries = {u"Tavoで開く"_s, u"コピー"_s, u"フルパスをコピー"_s,
                                     u"ファイルのあるフォルダを開く"_s};
    QMenu& files = rightClick(*control<plovik::FileListBox>(form1(), "FileListBox1"), 0);
    QCOMPARE(entryTexts(files), fileEntries);
    files.hide();

    QListWidget& results = *control<QListWidget>(form1(), "ListBox1");
    results.clearSelection();
    QMenu& menu = rightClick(results, -1);
    const QStringList resultEntries =
        fileEntries + QStringList{QString(), u"一つ前の検索結果に戻る"_s};
    QCOMPARE(entryTexts(menu), resultEntries);
    QVERIFY(isEnabled(menu, "openInPlayer"));  // which shows the double-click's list-index box
    QVERIFY(isEnabled(menu, "copy"));          // every line, as Ctrl+C with none selected
    QVERIFY(!isEnabled(menu, "copyFullPath"));
    QVERIFY(!isEnabled(menu, "openFolder"));
    QVERIFY(!isEnabled(menu, "stepBack"));  // the list before the first run is none to go back to
    menu.hide();
    QCOMPARE(&rightClick(results, 1), &menu);
    QCOMPARE(results.selectedItems(), QList<QListWidgetItem*>{results.item(1)});
    QVERIFY(isEnabled(menu, "copyFullPath"));
    QVERIFY(isEnabled(menu, "openFolder"));
    QCOMPARE(menu.font().family(), form1().font().family());
}

void ListMenuTest::entriesActOnTheLineRightClicked_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<std::string>("name");
    QTest::newRow("result, in the folder of its search")
        << u"ListBox1"_s << kSongs << std::string("b.tav");
    QTest::newRow("file, in the list's folder")
        << u"FileListBox1"_s << std::string("other") << std::string("y.tav");
}

// Another line is selected before the right-click.
void ListMenuTest::entriesActOnTheLineRightClicked() {
    QFETCH(QString, list);
    QFETCH(std::string, folder);
    QFETCH(std::string, name);
    QListWidget& lines = listNamed(list);
    lines.setCurrentRow(0);
    const std::string path = fixture_->path(folder + "/" + name);

    choose(rightClick(lines, 1), "copy");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->text(), decoded(name));
    QCOMPARE(copied->urls().size(), 1);
    // The URL is percent-decoded and compared as raw bytes, so the Shift-JIS folder bytes must
    // survive in it unchanged.
    QCOMPARE(QByteArray::fromPercentEncoding(copied->urls()[0].toEncoded()),
             QByteArray::fromStdString("file://" + path));

    choose(rightClick(lines, 1), "copyFullPath");
    // The full path as shown decodes the Shift-JIS folder as 曲 for the result list, while the file
    // list's folder is plain text.
    const QString shownFolder = folder == kSongs ? decoded(fixture_->path("data")) + u"/曲"_s
                                                 : decoded(fixture_->path(folder));
    QCOMPARE(QGuiApplication::clipboard()->text(), shownFolder + u'/' + decoded(name));

    choose(rightClick(lines, 1), "openFolder");
    QTRY_COMPARE(fixture_->openedOnDesktop().size(), 1u);
    const QUrl opened = fixture_->openedOnDesktop()[0];
    QVERIFY(opened.isLocalFile());
    QCOMPARE(QByteArray::fromPercentEncoding(opened.path(QUrl::FullyEncoded).toLatin1()),
             QByteArray::fromStdString(fixture_->path(folder)));

    QMenu& menu = rightClick(lines, 1);
    choose(menu, "openInPlayer");
    QVERIFY(menu.isHidden());
    // The first launch word is the executable folder without its last character, then the file's
    // path, then *p; no message box may appear.
    const std::string workingFolder = plovik::executableFolder();
    QCOMPARE(
        fixture_->launchWords(),
        (std::vector<std::string>{workingFolder.substr(0, workingFolder.size() - 1), path, "*p"}));
    QVERIFY(fixture_->boxes().empty());
}

void ListMenuTest::keyboardOpensTheMenuAtTheSelectedLine_data() {
    QTest::addColumn<bool>("menuKey");
    QTest::newRow("menu key") << true;
    QTest::newRow("Shift+F10") << false;
}

// The platform turns the menu key into a keyboard context menu event for the focused list.
void ListMenuTest::keyboardOpensTheMenuAtTheSelectedLine() {
    // The menu key is imitated by sending a keyboard context-menu event with zero positions, and
    // Shift+F10 by a real key click; either way the menu must open at the centre of the selected
    // line in global coordinates.
    QFETCH(bool, menuKey);
    QListWidget& results = *control<QListWidget>(form1(), "ListBox1");
    results.setCurrentRow(1);
    if (menuKey) {
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(&results, &asked);
    } else {
        QTest::keyClick(&results, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto* menu = results.findChild<QMenu*>();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(),
             results.viewport()->mapToGlobal(results.visualItemRect(results.item(1)).center()));
    QVERIFY(isEnabled(*menu, "openFolder"));
}

void ListMenuTest::folderThatCannotBeOpenedIsReported_data() {
    // FOLDER in the expected text is a placeholder that is replaced by the folder as shown when
    // the test runs.
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("folder gone") << true << u"ファイルが見つかりません."_s;
    QTest::newRow("no file manager") << false << u"フォルダ FOLDER を開けません."_s;
}

void ListMenuTest::folderThatCannotBeOpenedIsReported() {
    QFETCH(bool, folderGone);
    QFETCH(QString, shown);
    // Removing the folder gives the not-found message without asking the desktop, whereas refusing
    // desktop opens asks the desktop once and then names the folder; either way exactly one box
    // appears.
    if (folderGone) {
        std::filesystem::remove_all(fixture_->path(kSongs));
    } else {
        fixture_->setDesktopOpens(false);
    }
    choose(rightClick(*control<QListWidget>(form1(), "ListBox1"), 0), "openFolder");
    QTRY_COMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->openedOnDesktop().size(), folderGone ? 0u : 1u);
    QCOMPARE(fixture_->boxes()[0].text,
             shown.replace(u"FOLDER"_s, decoded(fixture_->path("data")) + u"/曲"_s));
}

QTEST_MAIN(ListMenuTest)
#include "list_menu_test.moc"
