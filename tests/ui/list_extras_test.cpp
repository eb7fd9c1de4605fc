// Tooltips, copy and drag on the result list and the file list.

#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "search/candidates/folder_file_list.h"
#include "ui/lists/file_list_box.h"
#include "ui/lists/header_tool_tip_text.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using namespace Qt::Literals::StringLiterals;

// Registering the listing type lets it be a QTest data column and be fetched in
// toolTipTextStaysShortAndPlain.
Q_DECLARE_METATYPE(plovik::HeaderFieldListing)

namespace {

// Builds a listing from its fields and an optional read error, leaving every other member, such as
// the deciding field, at its default.
plovik::HeaderFieldListing listingOf(std::vector<plovik::ListedField> fields,
                                     std::optional<plovik::IoError> error = std::nullopt) {
    plovik::HeaderFieldListing listing;
    listing.fields = std::move(fields);
    listing.error = std::move(error);
    return listing;
}

// Turns URLs into local paths in their original order, so they can be compared with dataPath
// results.
QStringList localFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& url : urls) {
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

class ListExtrasTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void resultToolTipIsReadOnlyWhenAsked();
    void fileListToolTipShowsEveryFieldOrWhyNot();
    void toolTipTextStaysShortAndPlain_data();
    void toolTipTextStaysShortAndPlain();
    void ctrlCCopiesNamesAndFiles_data();
    void ctrlCCopiesNamesAndFiles();
    void draggingALineDragsItsFile();

  private:
    // Uses windows() rather than start(), so it depends on init having already started the
    // windows.
    plovik::TForm1& form1() { return fixture_->windows().Form1; }
    QListWidget& listNamed(const QString& name) { return *form1().findChild<QListWidget*>(name); }
    // The data folder path ends in a separator, so a file name can simply be appended.
    QString dataPath(const QString& name) const {
        return QString::fromStdString(fixture_->path("data/")) + name;
    }

    std::unique_ptr<UiFixture> fixture_;
};

// 春の小川 in Shift-JIS, under the Japanese word for title.
void ListExtrasTest::init() {
    // a.tav matches okano through its Composer and b.tav through its Comment, while c.tav does
    // not, so the search ends with exactly two results, a then b.
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data");
    fixture_->writeFile("data/a.tav", "*Title \"Haru\"\r\n*Composer \"Okano\"\r\n");
    fixture_->writeFile("data/b.tav",
                        "*\x8b\xc8\x96\xbc \"\x8f\x74\x82\xcc\x8f\xac\x90\xec\"\r\n"
                        "*Comment \"okano\"\r\n");
    fixture_->writeFile("data/c.tav", "*Title \"Natsu\"\r\n");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") + "\r\n");
    // The window is shown and exposed before the search so later key and mouse events reach it.
    fixture_->start().Form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    control<QLineEdit>(form1(), "Edit1")->setText(QStringLiteral("okano"));
    control<QPushButton>(form1(), "Button1")->click();
    QVERIFY(plovik::test::runEnds());
    QCOMPARE(control<QListWidget>(form1(), "ListBox1")->count(), 2);
}

// a.tav is rewritten and the search key edited to aki only after the run; the tooltip then shows
// the new Aki content, yet still bolds the field that matched okano, the key of the run that
// listed the line.
void ListExtrasTest::resultToolTipIsReadOnlyWhenAsked() {
    QListWidget& results = *control<QListWidget>(form1(), "ListBox1");
    // The run built no tooltip.
    QVERIFY(results.item(0)->toolTip().isEmpty());
    // Read only now: the file as it stands, marked by the key of the search that listed it.
    fixture_->writeFile("data/a.tav", "*Title \"Aki\"\r\n*Composer \"Okano T.\"\r\n");
    control<QLineEdit>(form1(), "Edit1")->setText(QStringLiteral("aki"));
    const QString first = toolTipOf(results, 0);
    QVERIFY2(first.contains(QStringLiteral("Title: Aki<br><b>Composer: Okano T.</b>")),
             qPrintable(first));
    const QString second = toolTipOf(results, 1);
    QVERIFY2(second.contains(QStringLiteral("Title: 春の小川<br><b>Comment: okano</b>")),
             qPrintable(second));
}

// d.tav is empty and e.tav links to /proc/self/mem, which cannot be read, so the five lines a to e
// show fields, fields, fields, the no-header-fields notice and an I/O error; with no search key
// involved, nothing is bold.
void ListExtrasTest::fileListToolTipShowsEveryFieldOrWhyNot() {
    QListWidget& files = *control<plovik::FileListBox>(form1(), "FileListBox1");
    fixture_->writeFile("data/d.tav", "");
    std::filesystem::create_symlink("/proc/self/mem", fixture_->path("data/e.tav"));
    control<plovik::FileListBox>(form1(), "FileListBox1")
        ->show(fixture_->path("data"), plovik::listFolderFiles(fixture_->path("data")));
    QCOMPARE(plovik::test::texts(files).size(), 5);
    const QString first = toolTipOf(files, 0);
    QVERIFY2(first.contains(QStringLiteral("Title: Haru<br>Composer: Okano")), qPrintable(first));
    QVERIFY(!first.contains(QStringLiteral("<b>")));
    QVERIFY(toolTipOf(files, 3).contains(QStringLiteral("ヘッダー項目はありません")));
    QVERIFY(toolTipOf(files, 4).contains(QStringLiteral("I/O エラー (5)")));
    // After the file changes, the tooltip shows Fuyu, so it is read again each time it is asked
    // for.
    fixture_->writeFile("data/a.tav", "*Title \"Fuyu\"\r\n");
    QVERIFY(toolTipOf(files, 0).contains(QStringLiteral("Title: Fuyu")));
}

// Of the 30 text-block fields, the line after v18 is the deciding v25 in bold instead of v19, and
// the remaining 10 are only counted, so 20 lines are listed.
void ListExtrasTest::toolTipTextStaysShortAndPlain_data() {
    using plovik::HeaderField;
    QTest::addColumn<plovik::HeaderFieldListing>("listing");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("notShown");
    plovik::HeaderFieldListing textBlocks;
    for (int i = 0; i < 30; ++i) {
        textBlocks.fields.push_back({HeaderField::TextBlocks, "v" + std::to_string(i)});
    }
    textBlocks.decidingField = 25;
    QTest::newRow("deciding field kept past the first lines")
        << textBlocks << u"v18<br><b>TEXT,HEADなど: v25</b><br>… ほか 10 項目"_s << u"v19"_s;
    // A 200-character value is cut to 79 characters plus an ellipsis, so a run of 80 never
    // appears.
    QTest::newRow("long value cut")
        << listingOf({{HeaderField::Comment, std::string(200, 'a')}})
        << u"Comment: "_s + QString(79, u'a') + u"…"_s << QString(80, u'a');
    // The CR LF pair becomes two spaces and the angle brackets are escaped, so no markup from the
    // file reaches the tooltip.
    QTest::newRow("line breaks and markup shown as text")
        << listingOf({{HeaderField::Title, "<i>a\r\nb"}}) << u"Title: &lt;i&gt;a  b"_s << u"<i>"_s;
    // When fields were read before the error, the error line follows them and the no-fields notice
    // is not shown.
    QTest::newRow("error after the fields read")
        << listingOf({{HeaderField::Title, "x"}}, plovik::IoError{5, "I/O エラー (5)"})
        << u"Title: x<br>I/O エラー (5)"_s << u"ありません"_s;
}

void ListExtrasTest::toolTipTextStaysShortAndPlain() {
    QFETCH(plovik::HeaderFieldListing, listing);
    QFETCH(QString, shown);
    QFETCH(QString, notShown);
    const QString text = plovik::headerToolTipText(listing);
    QVERIFY2(text.contains(shown), qPrintable(text));
    QVERIFY2(!text.contains(notShown), qPrintable(text));
}

void ListExtrasTest::ctrlCCopiesNamesAndFiles_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("results, none selected")
        << QStringLiteral("ListBox1") << -1 << QStringList{u"a.tav"_s, u"b.tav"_s};
    QTest::newRow("results, one selected")
        << QStringLiteral("ListBox1") << 1 << QStringList{u"b.tav"_s};
    QTest::newRow("files, none selected")
        << QStringLiteral("FileListBox1") << -1 << QStringList{u"a.tav"_s, u"b.tav"_s, u"c.tav"_s};
    QTest::newRow("files, one selected")
        << QStringLiteral("FileListBox1") << 2 << QStringList{u"c.tav"_s};
}

// Row -1 means no line is selected, and then every line of the list is copied; the clipboard is
// cleared first so old content cannot pass the check, and names and file URLs must come in the
// same order.
void ListExtrasTest::ctrlCCopiesNamesAndFiles() {
    QFETCH(QString, list);
    QFETCH(int, selected);
    QFETCH(QStringList, names);
    QListWidget& lines = listNamed(list);
    if (selected >= 0) {
        lines.setCurrentRow(selected);
    }
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&lines, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->text(), names.join(u'\n'));
    QStringList paths;
    for (const QString& name : names) {
        paths << dataPath(name);
    }
    QCOMPARE(localFiles(copied->urls()), paths);
}

// The offscreen platform ends a drag at once; the drag object then waits for its deletion. Where a
// platform runs the drag's loop, the timer cancels it from inside.
void ListExtrasTest::draggingALineDragsItsFile() {
    QListWidget& results = *control<QListWidget>(form1(), "ListBox1");
    QTimer::singleShot(0, &results, [] { QDrag::cancel(); });
    const QPoint at = results.visualItemRect(results.item(1)).center();
    QTest::mousePress(results.viewport(), Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 0), results.viewport()->mapToGlobal(at),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(results.viewport(), &move);
    const auto* drag = results.findChild<QDrag*>();
    QVERIFY(drag != nullptr);
    QCOMPARE(localFiles(drag->mimeData()->urls()), QStringList{dataPath(u"b.tav"_s)});
    QCOMPARE(drag->mimeData()->text(), u"b.tav"_s);
}

QTEST_MAIN(ListExtrasTest)
#include "list_extras_test.moc"
