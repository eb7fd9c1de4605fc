// The windows as a person sees them: every control at its place with its caption and font, the
// tab order, the menu and the icon.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "ui/widgets/app_icon.h"
#include "ui/widgets/caption_fit.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::UiFixture;

namespace {

// Looks a form up by its objectName among the five forms of the windows object, so a name matching
// none of them, such as a misspelt one, gives nullptr rather than a widget.
QWidget* window(plovik::PlovikWindows& windows, const QString& name) {
    const std::array<QWidget*, 5> all = {&windows.Form1, &windows.Form2, &windows.Form4,
                                         &windows.Form5, &windows.Form6};
    for (QWidget* form : all) {
        if (form->objectName() == name) {
            return form;
        }
    }
    return nullptr;
}

// Expects a path of the form Window.Control, as every row of controlPlaces_data gives; the first
// part picks the form and the second is searched for among all of that form's descendants, so a
// control inside a panel is still found.
QWidget* controlByPath(plovik::PlovikWindows& windows, const QString& path) {
    const QStringList parts = path.split(QLatin1Char('.'));
    QWidget* form = window(windows, parts[0]);
    return form != nullptr ? form->findChild<QWidget*>(parts[1]) : nullptr;
}

// Gives the caption of any button, which includes check boxes, or of a label, and an empty string
// for every other widget; rows without a caption rely on that empty string, and noCaptionIsCut
// uses it to skip uncaptioned controls.
QString text(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

}  // namespace

// Each test gets fresh windows: init builds a new UiFixture and cleanup destroys it, so no
// setting, file or window state carries over from one test to the next.
class LayoutTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { fixture_ = std::make_unique<UiFixture>(); }
    void cleanup() { fixture_.reset(); }

    void controlPlaces_data();
    void controlPlaces();
    void windowsHaveTheirCaptionsBoundsAndFont_data();
    void windowsHaveTheirCaptionsBoundsAndFont();
    void listsHaveTheirItemHeights();
    void tabOrderOfTheMainWindow();
    void menuHoldsTheThreeCommandsThenTheSearchOnes();
    void resizingMovesNoControl();
    void searchOptionsStartChecked();
    void noCaptionIsCut();
    void iconIsTheNameOnYellow();

  private:
    std::unique_ptr<UiFixture> fixture_;
};

// Each row gives a control path, its geometry relative to its parent widget, and its caption; edit
// boxes and lists leave the caption at its empty default.
void LayoutTest::controlPlaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    // The row's name doubles as the control path, so the path printed for a failing row is the one
    // that was looked up.
    const auto row = [](const char* name, QRect place, const QString& caption = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << caption;
    };
    row("Form1.Label1", {16, 12, 48, 12}, QStringLiteral("検索キー"));
    row("Form1.Edit1", {72, 8, 449, 20});
    row("Form1.Button1", {528, 8, 57, 17}, QStringLiteral("検索開始"));
    row("Form1.Button2", {592, 8, 33, 17}, QStringLiteral("中止"));
    row("Form1.Label2", {328, 32, 48, 12}, QStringLiteral("検索結果"));
    row("Form1.CheckBox1", {392, 32, 177, 15}, QStringLiteral("検索結果からさらに絞り込む"));
    row("Form1.ListBox1", {280, 48, 345, 393});
    row("Form1.DriveComboBox1", {8, 48, 257, 18});
    row("Form1.DirectoryListBox1", {8, 72, 257, 161});
    row("Form1.FileListBox1", {8, 248, 257, 193});
    row("Form4.Button1", {152, 88, 73, 17}, QStringLiteral("中止"));
    row("Form5.CheckBox1", {8, 16, 225, 17}, QStringLiteral("最小化されたウィンドウで起動します"));
    row("Form5.CheckBox2", {8, 40, 265, 17}, QStringLiteral("Tavoの多重起動を抑止します"));
    row("Form5.CheckBox5", {8, 112, 249, 17},
        QStringLiteral("起動時に「メンバ色一覧」を表示します"));
    row("Form5.CheckBox8", {8, 184, 273, 17},
        QStringLiteral("初期起動時の“譜めくりモード”を自動[A]にします"));
    row("Form5.CheckBox9", {8, 208, 265, 17},
        QStringLiteral("MIDIファイルを出力し演奏せずに終了します"));
    row("Form6.CheckBox1", {8, 16, 81, 17}, QStringLiteral("Title"));
    row("Form6.CheckBox6", {8, 136, 97, 17}, QStringLiteral("Artist"));
    row("Form6.CheckBox8", {8, 184, 81, 17}, QStringLiteral("TavodBy"));
    row("Form6.CheckBox9", {120, 16, 73, 17}, QStringLiteral("DataDate"));
    row("Form6.CheckBox10", {120, 40, 81, 17}, QStringLiteral("E-Mail"));
    row("Form6.CheckBox16", {120, 184, 89, 17}, QStringLiteral("Comment"));
    row("Form6.CheckBox17", {8, 208, 193, 17}, QStringLiteral("TEXT,HEADなど"));
    row("Form6.Button1", {120, 232, 89, 25}, QStringLiteral("ＯＫ"));
}

void LayoutTest::controlPlaces() {
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    // The widget must exist before its place and caption are compared; the QVERIFY stops the row
    // instead of dereferencing nullptr.
    QWidget* widget = controlByPath(fixture_->start(), control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(text(widget), caption);
}

// Bounds are frame geometry, decorations included; the main window's row writes no settings file
// before start, and its expected caption ends in a slash.
void LayoutTest::windowsHaveTheirCaptionsBoundsAndFont_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("progress") << QStringLiteral("Form4") << QStringLiteral("進捗率")
                              << QRect(551, 296, 258, 139);
    QTest::newRow("player options")
        << QStringLiteral("Form5") << QStringLiteral("Tavo起動オプションの設定")
        << QRect(192, 107, 298, 272);
    QTest::newRow("search options")
        << QStringLiteral("Form6") << QStringLiteral("検索オプションの設定")
        << QRect(761, 192, 229, 298);
    QTest::newRow("main, without settings")
        << QStringLiteral("Form1") << QStringLiteral("Plovik - /") << QRect(193, 135, 696, 480);
}

void LayoutTest::windowsHaveTheirCaptionsBoundsAndFont() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QRect, bounds);
    // The leading :: is needed because the QFETCH above declares a local QString named window,
    // which hides the helper of the same name.
    QWidget* form = ::window(fixture_->start(), window);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->frameGeometry(), bounds);
    // Right after start no window has been shown yet, so the bounds above are those the windows
    // are given before they first appear.
    QVERIFY(form->isHidden());
    QCOMPARE(form->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    // The second font family is the fallback; value(1) yields an empty string when only one family
    // is set, so the comparison fails instead of reading past the list.
    QCOMPARE(form->font().families().value(1), QStringLiteral("IPAPGothic"));
    QCOMPARE(form->font().pixelSize(), 12);
}

// A subfolder and a file are made so the folder list and the file list each have a row 0 to
// measure; the result list is empty after start, so one line is added by hand.
void LayoutTest::listsHaveTheirItemHeights() {
    fixture_->makeFolder("data/sub");
    fixture_->writeFile("data/a.tav", "");
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") + "\r\n");
    plovik::PlovikWindows& windows = fixture_->start();
    control<QListWidget>(windows.Form1, "ListBox1")->addItem(QStringLiteral("x.tav"));
    QCOMPARE(control<QListWidget>(windows.Form1, "ListBox1")->sizeHintForRow(0), 12);
    QCOMPARE(control<plovik::FileListBox>(windows.Form1, "FileListBox1")->sizeHintForRow(0), 12);
    QCOMPARE(
        control<plovik::DirectoryListBox>(windows.Form1, "DirectoryListBox1")->sizeHintForRow(0),
        16);
    // The progress label's font size and its height are both 27 pixels, so its text fills the
    // label exactly.
    QCOMPARE(control<QLabel>(windows.Form4, "Label1")->font().pixelSize(), 27);
    QCOMPARE(control<QLabel>(windows.Form4, "Label1")->height(), 27);
    QCOMPARE(control<QPushButton>(windows.Form6, "Button1")->font().pixelSize(), 16);
    QVERIFY(control<QPushButton>(windows.Form6, "Button1")->font().bold());
}

// Walks the focus chain from Edit1 and keeps only the eight expected controls in the order met, so
// labels and other widgets between them in the chain do not count.
void LayoutTest::tabOrderOfTheMainWindow() {
    plovik::TForm1& form1 = fixture_->start().Form1;
    const std::vector<QWidget*> expected = {
        control<QLineEdit>(form1, "Edit1"),
        control<QListWidget>(form1, "ListBox1"),
        control<QPushButton>(form1, "Button1"),
        control<plovik::DriveComboBox>(form1, "DriveComboBox1"),
        control<plovik::DirectoryListBox>(form1, "DirectoryListBox1"),
        control<plovik::FileListBox>(form1, "FileListBox1"),
        control<QCheckBox>(form1, "CheckBox1"),
        control<QPushButton>(form1, "Button2")};
    const std::set<QWidget*> inOrder(expected.begin(), expected.end());
    // Edit1 is put in first because the walk starts at its successor.
    std::vector<QWidget*> actual{control<QLineEdit>(form1, "Edit1")};
    for (QWidget* next = control<QLineEdit>(form1, "Edit1")->nextInFocusChain();
         actual.size() < expected.size(); next = next->nextInFocusChain()) {
        if (inOrder.contains(next)) {
            actual.push_back(next);
        }
    }
    QCOMPARE(actual, expected);
}

void LayoutTest::menuHoldsTheThreeCommandsThenTheSearchOnes() {
    plovik::TForm1& form1 = fixture_->start().Form1;
    // The menu bar holds exactly one entry, the N1 menu; the nine actions inside it follow in the
    // listed order, N3 among them.
    QCOMPARE(control<QMenuBar>(form1, "MainMenu1")->actions(),
             QList<QAction*>{control<QMenu>(form1, "N1")->menuAction()});
    QCOMPARE(control<QMenu>(form1, "N1")->title(), QStringLiteral("設定"));
    QCOMPARE(control<QMenu>(form1, "N1")->actions(),
             (QList<QAction*>{control<QAction>(form1, "N2"), control<QAction>(form1, "Tavo1"),
                              control<QAction>(form1, "seachOp"), control<QAction>(form1, "N3"),
                              control<QAction>(form1, "N4"), control<QAction>(form1, "N5"),
                              control<QAction>(form1, "N6"), control<QAction>(form1, "N7"),
                              control<QAction>(form1, "N8")}));
    QCOMPARE(control<QAction>(form1, "N2")->text(), QStringLiteral("Tavoのパスの設定"));
    QCOMPARE(control<QAction>(form1, "Tavo1")->text(), QStringLiteral("Tavoオプションの設定"));
    QCOMPARE(control<QAction>(form1, "seachOp")->text(), QStringLiteral("検索オプションの設定"));
    QCOMPARE(control<QAction>(form1, "N4")->text(), QStringLiteral("検索履歴を消去"));
    QCOMPARE(control<QAction>(form1, "N5")->text(), QStringLiteral("入力と同時に検索する"));
    QCOMPARE(control<QAction>(form1, "N6")->text(), QStringLiteral("ヘッダーキャッシュを使う"));
    QCOMPARE(control<QAction>(form1, "N7")->text(), QStringLiteral("ヘッダーキャッシュを消去"));
    QCOMPARE(control<QAction>(form1, "N8")->text(), QStringLiteral("曲情報の列を表示する"));
    // N8 is a toggle that starts unchecked.
    QVERIFY(control<QAction>(form1, "N8")->isCheckable());
    QVERIFY(!control<QAction>(form1, "N8")->isChecked());
    QCOMPARE(control<QAction>(form1, "N2")->objectName(), QStringLiteral("N2"));
    QCOMPARE(control<QAction>(form1, "seachOp")->objectName(), QStringLiteral("seachOp"));
}

// The window is shown first so the resizes act on a real window; QTRY_COMPARE waits until the
// platform has applied each new size before the places are compared.
void LayoutTest::resizingMovesNoControl() {
    plovik::TForm1& form1 = fixture_->start().Form1;
    form1.show();
    const QRect results = control<QListWidget>(form1, "ListBox1")->geometry();
    const QRect files = control<plovik::FileListBox>(form1, "FileListBox1")->geometry();
    form1.resize(1000, 800);
    QTRY_COMPARE(form1.size(), QSize(1000, 800));
    QCOMPARE(control<QListWidget>(form1, "ListBox1")->geometry(), results);
    QCOMPARE(control<plovik::FileListBox>(form1, "FileListBox1")->geometry(), files);
    // Shrinking to 300 by 200 leaves ListBox1, which starts at x 280 and is 345 wide, reaching
    // past the window's edge, and its geometry must still not change.
    form1.resize(300, 200);
    QTRY_COMPARE(form1.size(), QSize(300, 200));
    QCOMPARE(control<QListWidget>(form1, "ListBox1")->geometry(), results);
}

void LayoutTest::searchOptionsStartChecked() {
    // All 17 search fields start enabled.
    QCOMPARE(fixture_->start().Form6.enabledFields().count(), 17u);
}

// Measured in the font each control ends up with, whichever fallback font is installed.
void LayoutTest::noCaptionIsCut() {
    // Setting the progress text to 100/100 first means that caption is measured as well; Form2 is
    // not in the list of forms walked.
    plovik::PlovikWindows& windows = fixture_->start();
    windows.Form4.setProgressText(QStringLiteral("100/100"));
    // ComposedYear must turn up among the captions, which proves the walk reached that window's
    // controls rather than passing because nothing was found.
    bool sawComposedYear = false;
    for (QWidget* form : std::initializer_list<QWidget*>{&windows.Form1, &windows.Form4,
                                                         &windows.Form5, &windows.Form6}) {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const QString caption = text(control);
            if (caption.isEmpty()) {
                continue;
            }
            sawComposedYear = sawComposedYear || caption == QStringLiteral("ComposedYear");
            // The width comes from the control's own font and is checked against the room
            // captionRoom gives for that control; on failure the message names the caption and
            // both widths.
            const int width = QFontMetrics(control->font()).horizontalAdvance(caption);
            QVERIFY2(width <= plovik::captionRoom(*control),
                     qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                    .arg(caption)
                                    .arg(width)
                                    .arg(plovik::captionRoom(*control))));
        }
    }
    QVERIFY(sawComposedYear);
}

// The icon is 32 by 32 with at most 16 colours in its table; a set collects every distinct pixel
// so the presence of blue, red and green can be checked anywhere, while yellow is fixed at the
// corner pixel.
void LayoutTest::iconIsTheNameOnYellow() {
    const QImage icon = plovik::plovikIconImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.colorCount() <= 16);
    std::set<QRgb> used;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            used.insert(icon.pixel(x, y));
        }
    }
    QCOMPARE(icon.pixel(0, 0), qRgb(255, 255, 0));
    QVERIFY(used.contains(qRgb(0, 0, 255)));
    QVERIFY(used.contains(qRgb(255, 0, 0)));
    QVERIFY(used.contains(qRgb(0, 128, 0)));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
