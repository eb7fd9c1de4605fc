// The result list shown as a table of its files' header fields.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "ui_fixture.h"

using plovik::test::choose;
using plovik::test::control;
using plovik::test::rightClick;
using plovik::test::texts;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using plovik::test::WindowsPage;
using namespace Qt::Literals::StringLiterals;

namespace {

// What the table shows, row by row, its cells joined by "|".
QStringList rowsOf(const QTableView& table) {
    QStringList rows;
    const QAbstractItemModel& model = *table.model();
    const QHeaderView& header = *table.horizontalHeader();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int place = 0; place < header.count(); ++place) {
            cells << model.index(row, header.logicalIndex(place)).data().toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList captionsOf(const QTableView& table) {
    QStringList captions;
    const QHeaderView& header = *table.horizontalHeader();
    for (int place = 0; place < header.count(); ++place) {
        captions
            << table.model()->headerData(header.logicalIndex(place), Qt::Horizontal).toString();
    }
    return captions;
}

}  // namespace

class ResultTableTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void offTheListIsAsItWas();
    void onTheTableShowsEachFilesFirstValues();
    void valuesDoNotDependOnTheEnabledFields();
    void columnsAreChosenMovedAndKept();
    void rowsActAsTheListsLines();
    void headerClicksSortAsAReaderExpects();

  private:
    WindowsPage page() { return fixture_->page(); }
    void turnOn();
    void search(const QString& key);
    void clickHeader(int place);
    bool namesBecome(const QStringList& names);

    std::unique_ptr<UiFixture> fixture_;
};

// 春 in Shift-JIS under the Japanese word for title; a star inside a value that a search without
// the title takes for a header word; text blocks, of which the first counts.
void ResultTableTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav",
                        "*Title 'Haru *Artist \"x\"'\r\n*Artist \"Okano\"\r\n"
                        "*Genre \"Pop\tRock\"\r\n*Comment \"key\"\r\n");
    fixture_->writeFile("data/b.tav",
                        "*\x8b\xc8\x96\xbc \"\x8f\x74\"\r\n*Genre \"Folk\"\r\n"
                        "*Genre \"later\"\r\n*Comment \"key\"\r\n");
    fixture_->writeFile("data/c.tav",
                        "*Comment \"key\"\r\n*TEXT \"first\"\r\n*HEAD \"second\"\r\n");
    fixture_->writeFile("data/d.tav", "*Title \"other\"\r\n");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n");
    fixture_->start().Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page().form1()));
}

void ResultTableTest::turnOn() {
    page().menuEntry("N8").trigger();
}

void ResultTableTest::search(const QString& key) {
    QVERIFY(page().search(key));
}

void ResultTableTest::offTheListIsAsItWas() {
    QVERIFY(!page().menuEntry("N8").isChecked());
    QVERIFY(page().listBox1().isVisible());
    QVERIFY(page().resultTable().isHidden());
    search(u"key"_s);
    QCOMPARE(texts(page().listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
    page().form1().close();
    QVERIFY(fixture_->readSettings().find("[results]\r\nShow=0\r\nColumns=1,6,2\r\n") !=
            std::string::npos);
}

// Title, Artist and Genre the first time; a value's tab shows as a space, a second Genre not.
void ResultTableTest::onTheTableShowsEachFilesFirstValues() {
    turnOn();
    QVERIFY(page().listBox1().isHidden());
    QVERIFY(page().resultTable().isVisible());
    QCOMPARE(page().resultTable().geometry(), QRect(280, 48, 345, 393));
    QCOMPARE(captionsOf(page().resultTable()),
             (QStringList{u"ファイル名"_s, u"Title"_s, u"Artist"_s, u"Genre"_s}));
    search(u"key"_s);
    QCOMPARE(rowsOf(page().resultTable()),
             (QStringList{u"a.tav|Haru *Artist \"x\"|Okano|Pop Rock"_s, u"b.tav|春||Folk"_s,
                          u"c.tav|||"_s}));

    page().menuEntry("N8").trigger();
    QVERIFY(page().listBox1().isVisible());
    QVERIFY(page().resultTable().isHidden());
    QCOMPARE(texts(page().listBox1()), (QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s}));
}

// Searched in the comments alone, the title still reads as a search of every field reads it:
// the star inside it starts no word. An empty key lists every file with its values.
void ResultTableTest::valuesDoNotDependOnTheEnabledFields() {
    QCheckBox& titles = *control<QCheckBox>(fixture_->windows().Form6, "CheckBox1");
    titles.setChecked(false);
    turnOn();
    search(u"key"_s);
    QCOMPARE(rowsOf(page().resultTable()).at(0), u"a.tav|Haru *Artist \"x\"|Okano|Pop Rock"_s);
    search(QString());
    QCOMPARE(rowsOf(page().resultTable()).at(3), u"d.tav|other||"_s);
}

// The menu of the header holds every field; a column added comes last, and the order, the widths
// and the fields come back after a restart.
void ResultTableTest::columnsAreChosenMovedAndKept() {
    turnOn();
    search(u"key"_s);
    QHeaderView& header = *page().resultTable().horizontalHeader();
    QMenu& fields = *page().resultTable().findChild<QMenu*>(u"ResultColumnsMenu"_s);
    const QPoint at = header.viewport()->rect().center();
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, header.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(header.viewport(), &asked);
    QVERIFY(QTest::qWaitFor([&fields] { return fields.isVisible(); }));
    QCOMPARE(fields.actions().size(), 17);
    QCOMPARE(fields.actions().at(16)->text(), u"TEXT,HEADなど"_s);
    QVERIFY(fields.actions().at(0)->isChecked());
    fields.actions().at(16)->trigger();
    fields.actions().at(1)->trigger();  // Genre off
    fields.hide();
    QCOMPARE(captionsOf(page().resultTable()),
             (QStringList{u"ファイル名"_s, u"Title"_s, u"Artist"_s, u"TEXT,HEADなど"_s}));
    QCOMPARE(rowsOf(page().resultTable()).at(2), u"c.tav|||first"_s);

    header.moveSection(3, 1);
    header.moveSection(1, 0);  // the name stays first
    header.resizeSection(header.logicalIndex(2), 77);
    QCOMPARE(captionsOf(page().resultTable()),
             (QStringList{u"ファイル名"_s, u"TEXT,HEADなど"_s, u"Title"_s, u"Artist"_s}));

    page().form1().close();
    const std::string kept = "[results]\r\nShow=1\r\nColumns=17,1,6\r\nWidths=150,100,77,100\r\n";
    QVERIFY(fixture_->readSettings().find(kept) != std::string::npos);
    QVERIFY(fixture_->restartIn("data", kept));
    QCOMPARE(captionsOf(page().resultTable()),
             (QStringList{u"ファイル名"_s, u"TEXT,HEADなど"_s, u"Title"_s, u"Artist"_s}));
    QVERIFY(page().resultTable().isVisible());
    QVERIFY(page().menuEntry("N8").isChecked());
    QCOMPARE(page().resultTable().horizontalHeader()->sectionSize(
                 page().resultTable().horizontalHeader()->logicalIndex(2)),
             77);
}

// The launch, the tooltip, the copy and the step back act on the row's file.
void ResultTableTest::rowsActAsTheListsLines() {
    turnOn();
    search(u"key"_s);
    search(u"Folk"_s);
    QCOMPARE(texts(page().resultTable()), QStringList{u"b.tav"_s});
    QTest::keyClick(&page().resultTable(), Qt::Key_Backspace);
    QCOMPARE(rowsOf(page().resultTable()).at(1), u"b.tav|春||Folk"_s);
    QVERIFY(toolTipOf(page().resultTable(), 1).contains(u"<b>Comment: key</b>"_s));
    page().resultTable().setFocus();
    page().resultTable().selectRow(1);
    QTest::keyClick(&page().resultTable(), Qt::Key_Return);
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("data/b.tav"));
    QMenu& menu = rightClick(page().resultTable(), 2);
    choose(menu, "copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), u"c.tav"_s);
}

void ResultTableTest::clickHeader(int place) {
    QHeaderView& header = *page().resultTable().horizontalHeader();
    const int section = header.logicalIndex(place);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(section) + 5, 5));
}

// The sort is made off the window's thread, and shows once made.
bool ResultTableTest::namesBecome(const QStringList& names) {
    return QTest::qWaitFor([this, &names] { return texts(page().resultTable()) == names; });
}

// Numbers as numbers, letters whatever their case, the file without a title last and ties in the
// search's order, either way; the sort stays for the next search and the next start, and a
// narrowing searches the lines in the search's order.
void ResultTableTest::headerClicksSortAsAReaderExpects() {
    fixture_->makeFolder("sort");
    fixture_->writeFile("sort/s1.tav", "*Title \"Track 10\"\r\n");
    fixture_->writeFile("sort/s2.tav", "*Comment \"none\"\r\n");
    fixture_->writeFile("sort/s3.tav", "*Title \"Track 2\"\r\n");
    fixture_->writeFile("sort/s4.tav", "*Title \"track 1\"\r\n");
    fixture_->writeFile("sort/s5.tav", "*Title \"Track 2\"\r\n");
    QVERIFY(fixture_->restartIn("sort", "[results]\r\nShow=1\r\n[file]\r\ntavo=" +
                                            fixture_->writeStandInPlayer() + "\r\n"));
    search(QString());
    const QStringList searched = {u"s1.tav"_s, u"s2.tav"_s, u"s3.tav"_s, u"s4.tav"_s, u"s5.tav"_s};
    QCOMPARE(texts(page().resultTable()), searched);
    clickHeader(1);
    QVERIFY(namesBecome({u"s4.tav"_s, u"s3.tav"_s, u"s5.tav"_s, u"s1.tav"_s, u"s2.tav"_s}));
    clickHeader(1);
    const QStringList descending = {u"s1.tav"_s, u"s3.tav"_s, u"s5.tav"_s, u"s4.tav"_s,
                                    u"s2.tav"_s};
    QVERIFY(namesBecome(descending));
    page().resultTable().selectRow(0);
    QTest::keyClick(&page().resultTable(), Qt::Key_Return);
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("sort/s1.tav"));

    page().checkBox1().setChecked(true);
    search(u"Track"_s);
    QVERIFY(namesBecome({u"s1.tav"_s, u"s3.tav"_s, u"s5.tav"_s, u"s4.tav"_s}));
    QCOMPARE(texts(page().listBox1()),
             (QStringList{u"s1.tav"_s, u"s3.tav"_s, u"s4.tav"_s, u"s5.tav"_s}));
    page().checkBox1().setChecked(false);

    page().form1().close();
    QVERIFY(fixture_->readSettings().find("Sort=1,desc\r\n") != std::string::npos);
    QVERIFY(fixture_->restartIn("sort", "[results]\r\nShow=1\r\nSort=1,desc\r\n"));
    search(QString());
    QVERIFY(namesBecome(descending));
    clickHeader(1);
    QVERIFY(namesBecome(searched));
}

QTEST_MAIN(ResultTableTest)
#include "result_table_test.moc"
