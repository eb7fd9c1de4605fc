// The main window at start-up and close, its folder browser and the player launches.

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "platform/executable_path.h"
#include "ui/widgets/file_dialog.h"
#include "ui/widgets/outer_bounds.h"
#include "ui_fixture.h"

using plovik::test::control;
using plovik::test::texts;
using plovik::test::UiFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

// The process works in `folder` while this lives.
class InFolder {
  public:
    // The folder to go back to is read in the initializer, before the change. If switching to
    // `folder` throws, no object exists, no destructor runs, and the process stays where it was.
    explicit InFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Restores the folder from construction, even when a QVERIFY or QCOMPARE leaves the test
    // function early.
    ~InFolder() { std::filesystem::current_path(before_); }
    // Copying is deleted because each copy would restore the folder again in its own destructor,
    // possibly after a later change.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path before_;
};

// Finds the form's folder list by its object name, the same way every control in these tests is
// reached.
plovik::DirectoryListBox* directoryListBox1(const plovik::TForm1& form1) {
    return control<plovik::DirectoryListBox>(form1, "DirectoryListBox1");
}

plovik::FileListBox* fileListBox1(const plovik::TForm1& form1) {
    return control<plovik::FileListBox>(form1, "FileListBox1");
}

// QString::fromStdString reads the bytes as UTF-8, so this matches the shown text only for paths
// that are valid UTF-8. The Shift-JIS test builds its shown names separately.
QString decoded(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// The single click first makes `row` the selected, current line, so whatever the double-click
// handler reads refers to this line. The click lands on the centre of the line's visual rectangle,
// so the line must be scrolled into view.
void doubleClickRow(QAbstractItemView& list, int row, Qt::MouseButton button = Qt::LeftButton) {
    const QRect line = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), button, {}, line.center());
    QTest::mouseDClick(list.viewport(), button, {}, line.center());
}

// The icon of line `row`, drawn at the list's size.
QImage lineIcon(const QAbstractItemView& list, int row) {
    // Draws the icon at the list's own icon size, so it can be compared pixel by pixel with
    // styleIcon at the same size.
    const QVariant icon = list.model()->index(row, 0).data(Qt::DecorationRole);
    return icon.value<QIcon>().pixmap(list.iconSize()).toImage();
}

// Uses the widget's own style, the one the list's icons come from, so both images are drawn the
// same way.
QImage styleIcon(const QWidget& widget, QStyle::StandardPixmap icon, QSize size) {
    return widget.style()->standardIcon(icon).pixmap(size).toImage();
}

// Aims 5 pixels from the left and 5 above the viewport's bottom. This lands below the last line
// only while the lines don't fill the viewport, which holds for the short lists it is used on.
void doubleClickBelowLines(QListWidget& list, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseDClick(list.viewport(), button, {}, {5, list.viewport()->height() - 5});
}

}  // namespace

// QtTest runs each private slot as a test. init and cleanup wrap every one, so each test gets its
// own fixture, files and windows.
class MainWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    // Dropping the fixture after each test keeps one test's windows and settings from reaching the
    // next.
    void cleanup() { fixture_.reset(); }

    void startUpCreatesHiddenWindowsWithTheirSettings();
    // QtTest runs the test of the same name once per row added here, giving each run that row's
    // values through QFETCH.
    void storedFolderThatIsTheProcessFolderKeepsTheBareCaption_data();
    void storedFolderThatIsTheProcessFolderKeepsTheBareCaption();
    void unreadableSettingsKeepTheDesign();
    void missingStoredFolderIsReportedAndTheRestLoaded();
    void settingsAreWrittenAtCloseAndReadAtTheNextStart();
    void folderOnTheCommandLineIsShownInPlaceOfTheStoredOne();
    void missingFolderOnTheCommandLineIsReportedAndTheRestLoaded();
    void folderWithALineBreakIsNotSaved();
    void failedSaveIsReportedAndTheProgramStillEnds();
    void folderChangeRelistsTheFilesAndTheCaption();
    void folderListShowsThePathThenTheSubfolders();
    void folderThatCannotBeEnteredKeepsTheLists();
    void wideFolderListsEveryLineInOrder();
    void driveBoxFollowsTheFolder();
    void driveBoxRemembersTheLastFolderOfEachVolume();
    void doubleClickOnAResultStartsThePlayer();
    void doubleClickGivesAWindowsPlayerAWindowsPath();
    void doubleClickOnAFolderFileStartsThePlayer();
    void enterStartsThePlayerAsADoubleClickDoes_data();
    void enterStartsThePlayerAsADoubleClickDoes();
    void doubleClickOnNoResultShowsTheListIndexBox();
    void fileWithAQuoteInItsNameIsNotLaunched();
    void aPlayerThatCannotStartIsReported_data();
    void aPlayerThatCannotStartIsReported();
    void menuCommandsShowTheOptionWindows();
    void shiftJisNamesShowDecodedAndKeepTheirBytes();
    void playerPathCommandChoosesThePlayer();

  private:
    // `more` is appended after the [dir] section, so callers can add whole sections such as [file]
    // or [TavoOp].
    void startIn(const std::string& folder, const std::string& more = "");

    // Owned by the test object, and rebuilt by init before every test.
    std::unique_ptr<UiFixture> fixture_;
};

// Shared tree: in `data`, the file list shows A.TXT and b.tav but not c.mid, and the folder list
// shows Alpha and songs but not .hidden. Several tests depend on A.TXT being file row 0.
void MainWindowTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    fixture_->makeFolder("data/songs");
    fixture_->makeFolder("data/.hidden");
    fixture_->makeFolder("data/Alpha");
    // b.tav is the only file with content, a CRLF-ended Title line.
    fixture_->writeFile("data/b.tav", "*Title \"x\"\r\n");
    fixture_->writeFile("data/A.TXT", "");
    fixture_->writeFile("data/c.mid", "");
    fixture_->writeFile("data/songs/s.tav", "");
}

void MainWindowTest::startIn(const std::string& folder, const std::string& more) {
    // Writes CRLF lines under the key "directry", spelled as the program reads it, with the
    // absolute path of `folder` inside the fixture.
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path(folder) + "\r\n" + more);
    fixture_->start();
}

void MainWindowTest::startUpCreatesHiddenWindowsWithTheirSettings() {
    // width is written in hex: 0x2D0 is 720, the width the frame check expects, so the reader
    // accepts hex as well as decimal. The x and o switches give the option set "100000010".
    fixture_->writeSettings(
        "[window]\r\nheight=300\r\nwidth=0x2D0\r\ntop=-20\r\nleft=5000\r\n[dir]\r\ndirectry=" +
        fixture_->path("data") + "\r\n[file]\r\ntavo=/opt/tavo/tavo.exe\r\n" +
        "[TavoOp]\r\nx=1\r\no=1\r\n");
    plovik::PlovikWindows& windows = fixture_->start();
    // The message names the form, so a failure shows which of the five windows was already shown.
    for (QWidget* form : std::initializer_list<QWidget*>{
             &windows.Form1, &windows.Form2, &windows.Form4, &windows.Form5, &windows.Form6}) {
        QVERIFY2(form->isHidden(), qPrintable(form->objectName()));
    }
    // Checked before the first show: the stored values are applied as outer bounds, so a left of
    // 5000 and a top of -20 are kept as written.
    QCOMPARE(windows.Form1.frameGeometry(), QRect(5000, -20, 720, 300));
    windows.Form1.show();  // the bounds stay outer ones once the window has a frame
    QTRY_COMPARE(windows.Form1.frameGeometry(), QRect(5000, -20, 720, 300));
    // Proves the window now has a frame, so the equal frame geometry above really is the outer
    // one.
    QVERIFY(windows.Form1.geometry() != windows.Form1.frameGeometry());
    QCOMPARE(directoryListBox1(windows.Form1)->folder(), fixture_->path("data"));
    QCOMPARE(windows.Form1.windowTitle(),
             QStringLiteral("Plovik - ") + decoded(fixture_->path("data")));
    QCOMPARE(windows.Form1.PlayerPath, "/opt/tavo/tavo.exe");
    QCOMPARE(windows.Form5.checkedOptions(), plovik::PlayerOptionSet("100000010"));
    // A complete, readable settings file with an existing folder gives no message box.
    QVERIFY(fixture_->boxes().empty());
}

void MainWindowTest::storedFolderThatIsTheProcessFolderKeepsTheBareCaption_data() {
    // Two ways to get the bare caption: an empty directry value, and one equal to the folder the
    // test process runs in.
    QTest::addColumn<bool>("stored");
    QTest::newRow("empty") << false;
    QTest::newRow("the process folder") << true;
}

void MainWindowTest::storedFolderThatIsTheProcessFolderKeepsTheBareCaption() {
    QFETCH(bool, stored);
    // Read before start; with either row the folder list falls back to, or stays on, this folder.
    const std::string processFolder = std::filesystem::current_path().string();
    fixture_->writeSettings("[dir]\r\ndirectry=" + (stored ? processFolder : "") + "\r\n");
    plovik::TForm1& form1 = fixture_->start().Form1;
    QCOMPARE(form1.windowTitle(), QStringLiteral("Plovik"));
    QCOMPARE(directoryListBox1(form1)->folder(), processFolder);
}

// A folder where the settings file should be cannot be read as one.
void MainWindowTest::unreadableSettingsKeepTheDesign() {
    // A folder at the settings file's path makes the file unopenable. The window keeps its
    // designed bounds (344, 163, 643, 523) and the bare caption.
    fixture_->makeFolder("Plovik.ini");
    plovik::PlovikWindows& windows = fixture_->start();
    QCOMPARE(windows.Form1.frameGeometry(), QRect(344, 163, 643, 523));
    QCOMPARE(windows.Form1.windowTitle(), QStringLiteral("Plovik"));
    const QString expected =
        QStringLiteral("ファイル %1 は開けません.").arg(decoded(fixture_->settingsPath()));
    // The same message, naming the settings path, is shown twice at one start.
    QCOMPARE(fixture_->boxes().size(), 2u);
    QCOMPARE(fixture_->boxes()[0].text, expected);
    QCOMPARE(fixture_->boxes()[1].text, expected);
}

void MainWindowTest::missingStoredFolderIsReportedAndTheRestLoaded() {
    // "gone" is never created. The [file] and [TavoOp] sections after it must still be read.
    startIn("gone", "[file]\r\ntavo=/usr/bin/tavo\r\n[TavoOp]\r\ni=1\r\n");
    plovik::PlovikWindows& windows = fixture_->windows();
    QCOMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].text, QStringLiteral("ファイルが見つかりません."));
    // The folder list falls back to the process folder, not to any stored one.
    QCOMPARE(directoryListBox1(windows.Form1)->folder(), std::filesystem::current_path().string());
    QCOMPARE(windows.Form1.windowTitle(), QStringLiteral("Plovik"));
    QCOMPARE(windows.Form1.PlayerPath, "/usr/bin/tavo");
    // The i switch shows as Form5's CheckBox1.
    QVERIFY(control<QCheckBox>(windows.Form5, "CheckBox1")->isChecked());
}

// Every setting is changed through the windows before close, then a second start must read back
// exactly what close wrote.
void MainWindowTest::settingsAreWrittenAtCloseAndReadAtTheNextStart() {
    startIn("data");
    plovik::PlovikWindows& windows = fixture_->windows();
    windows.Form1.show();
    plovik::setOuterBounds(windows.Form1, QRect(40, 50, 600, 400));
    windows.Form1.PlayerPath = "/opt/tavo";
    control<QCheckBox>(windows.Form5, "CheckBox3")->setChecked(true);
    QVERIFY(fixture_->chooseFolder(fixture_->path("data/songs")));
    QVERIFY(windows.Form1.close());
    const std::string written = fixture_->readSettings();
    // Keys are written capitalised, in this order, in decimal, under CRLF, unlike the lower-case,
    // hex-accepting keys the reader takes.
    QVERIFY2(written.find("[window]\r\nHeight=400\r\nWidth=600\r\nTop=50\r\nLeft=40\r\n") !=
                 std::string::npos,
             written.c_str());
    QVERIFY(written.find("directry=" + fixture_->path("data/songs") + "\r\n") != std::string::npos);
    QVERIFY(written.find("tavo=/opt/tavo\r\n") != std::string::npos);
    // The leading CRLF makes the match a whole key p, written for CheckBox3, and not the end of a
    // longer key.
    QVERIFY(written.find("\r\np=1\r\n") != std::string::npos);

    // stop and start give a fresh set of windows that knows only the file just written.
    fixture_->stop();
    plovik::PlovikWindows& next = fixture_->start();
    QCOMPARE(next.Form1.frameGeometry(), QRect(40, 50, 600, 400));
    QCOMPARE(directoryListBox1(next.Form1)->folder(), fixture_->path("data/songs"));
    QCOMPARE(next.Form1.PlayerPath, "/opt/tavo");
    // CheckBox3 alone gives the set "000000100".
    QCOMPARE(next.Form5.checkedOptions(), plovik::PlayerOptionSet("000000100"));
}

// As if chosen in the folder list: shown, and stored at close; a relative one is taken from the
// process's folder.
void MainWindowTest::folderOnTheCommandLineIsShownInPlaceOfTheStoredOne() {
    // The stored folder is data. The relative "songs" on the command line must win over it and
    // resolve against the process folder, which is data while inData lives.
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") + "\r\n");
    const InFolder inData(fixture_->path("data"));
    // The fixture waits until the command-line folder is answered. The QTRY checks still allow the
    // lists to fill after start returns.
    plovik::PlovikWindows& windows = fixture_->start(UiFixture::FolderWait::UntilAnswered, "songs");
    QTRY_COMPARE(directoryListBox1(windows.Form1)->folder(), fixture_->path("data/songs"));
    // songs holds only s.tav.
    QTRY_COMPARE(fileListBox1(windows.Form1)->count(), 1);
    QVERIFY(fixture_->boxes().empty());
    windows.Form1.show();
    QVERIFY(windows.Form1.close());
    QVERIFY(fixture_->readSettings().find("directry=" + fixture_->path("data/songs") + "\r\n") !=
            std::string::npos);
}

// As a missing stored folder is: told, and the rest of the settings loaded.
void MainWindowTest::missingFolderOnTheCommandLineIsReportedAndTheRestLoaded() {
    // A stored folder that exists is not used when the command-line folder is missing; the list
    // falls back to the process folder instead.
    fixture_->writeSettings("[dir]\r\ndirectry=" + fixture_->path("data") +
                            "\r\n[file]\r\ntavo=/usr/bin/tavo\r\n");
    plovik::PlovikWindows& windows =
        fixture_->start(UiFixture::FolderWait::UntilAnswered, fixture_->path("gone"));
    QCOMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].text, QStringLiteral("ファイルが見つかりません."));
    QCOMPARE(directoryListBox1(windows.Form1)->folder(), std::filesystem::current_path().string());
    QCOMPARE(windows.Form1.PlayerPath, "/usr/bin/tavo");
}

// The folder's name would write a [window] section of its own into the file; the folder stored
// before stays, and the rest is saved.
void MainWindowTest::folderWithALineBreakIsNotSaved() {
    // On this system a folder name may hold CR and LF. Written as a directry value, this name
    // would add a [window] section with Height=123 and Left=-5000, then reopen [dir] so the rest
    // of the line reads as a value.
    const std::string injecting =
        "data/x\r\n[window]\r\nHeight=123\r\nLeft=-5000\r\n[dir]\r\ndirectry=";
    fixture_->makeFolder(injecting);
    // The last line has no CRLF, so a value at the end of the file is still read.
    fixture_->writeSettings("[window]\r\nHeight=480\r\n[dir]\r\ndirectry=" +
                            fixture_->path("data"));
    plovik::PlovikWindows& windows = fixture_->start();
    windows.Form1.show();
    plovik::setOuterBounds(windows.Form1, QRect(40, 50, 600, 400));
    // The folder is entered and shown like any other; only saving it is refused.
    QVERIFY(fixture_->chooseFolder(fixture_->path(injecting)));
    QCOMPARE(directoryListBox1(windows.Form1)->folder(), fixture_->path(injecting));
    QVERIFY(windows.Form1.close());

    fixture_->stop();
    plovik::PlovikWindows& next = fixture_->start();
    // The bounds come from the genuine [window] section, not the injected one or the stored
    // Height=480. The folder is still the data stored before, and the refusal shows no box.
    QCOMPARE(next.Form1.frameGeometry(), QRect(40, 50, 600, 400));
    QCOMPARE(directoryListBox1(next.Form1)->folder(), fixture_->path("data"));
    QVERIFY(fixture_->boxes().empty());
}

void MainWindowTest::failedSaveIsReportedAndTheProgramStillEnds() {
    startIn("data");
    // Removing the whole fixture folder also removes the folder the settings file must be created
    // in.
    std::filesystem::remove_all(fixture_->path());  // the settings file's folder is gone
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    // close still succeeds and hides the form after the single "cannot create" box.
    QVERIFY(form1.close());
    QVERIFY(form1.isHidden());
    QCOMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(
        fixture_->boxes()[0].text,
        QStringLiteral("ファイル %1 を作成できません.").arg(decoded(fixture_->settingsPath())));
}

void MainWindowTest::folderChangeRelistsTheFilesAndTheCaption() {
    startIn("data/songs");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    // The list holds only s.tav before the new file is written.
    QCOMPARE(texts(*fileListBox1(form1)), QStringList{QStringLiteral("s.tav")});
    fixture_->writeFile("data/songs/t.tav", "");
    QCOMPARE(fileListBox1(form1)->count(),
             1);  // read again only at the next change of folder
    // Entering data re-reads its files, while t.tav stays unseen in songs until songs is entered
    // again.
    QVERIFY(fixture_->chooseFolder(fixture_->path("data")));
    QCOMPARE(texts(*fileListBox1(form1)),
             (QStringList{QStringLiteral("A.TXT"), QStringLiteral("b.tav")}));
    QCOMPARE(form1.windowTitle(), QStringLiteral("Plovik - ") + decoded(fixture_->path("data")));
    QVERIFY(fixture_->chooseFolder(fixture_->path("data/songs")));
    QCOMPARE(fileListBox1(form1)->count(), 2);
}

// Builds the expected lines from the path's parts, indenting two spaces per level. For /tmp/f/data
// this gives "/", "  tmp", "    f", "      data", then "        Alpha" and "        songs". A
// trailing separator yields an empty part, which is skipped.
void MainWindowTest::folderListShowsThePathThenTheSubfolders() {
    startIn("data");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    QStringList expected;
    const std::filesystem::path data(fixture_->path("data"));
    int level = 0;
    for (const auto& part : data) {
        if (!part.empty()) {
            expected << QString(level++ * 2, QLatin1Char(' ')) + decoded(part.string());
        }
    }
    expected << QString(level * 2, QLatin1Char(' ')) + QStringLiteral("Alpha")
             << QString(level * 2, QLatin1Char(' ')) + QStringLiteral("songs");
    QCOMPARE(texts(*directoryListBox1(form1)), expected);

    // With the lines above, songs is the last line.
    const int songs = directoryListBox1(form1)->count() - 1;
    doubleClickRow(*directoryListBox1(form1), songs,
                   Qt::RightButton);  // only the left one opens
    // isWaiting is false, so no folder change was started by the right button.
    QVERIFY(!directoryListBox1(form1)->isWaiting());
    QCOMPARE(directoryListBox1(form1)->folder(), fixture_->path("data"));
    doubleClickRow(*directoryListBox1(form1), songs);
    // folderAnswers waits for the change the left double-click started.
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(directoryListBox1(form1)->folder(), fixture_->path("data/songs"));
    // songs has no subfolders, so its own line is last and its parent data sits just above it.
    const int parent = directoryListBox1(form1)->count() - 2;
    directoryListBox1(form1)->setCurrentRow(parent);
    // Return on the current line enters it just as a left double-click does.
    QTest::keyClick(directoryListBox1(form1), Qt::Key_Return);
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(directoryListBox1(form1)->folder(), fixture_->path("data"));
}

void MainWindowTest::folderThatCannotBeEnteredKeepsTheLists() {
    startIn("data");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    const QStringList folders = texts(*directoryListBox1(form1));
    // The line for songs is still shown but its folder is gone, so entering it must fail.
    std::filesystem::remove_all(fixture_->path("data/songs"));
    doubleClickRow(*directoryListBox1(form1), directoryListBox1(form1)->count() - 1);
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].text, QStringLiteral("ファイルが見つかりません."));
    // After the failure box, the folder, the folder lines and data's two files all stay as they
    // were.
    QCOMPARE(directoryListBox1(form1)->folder(), fixture_->path("data"));
    QCOMPARE(texts(*directoryListBox1(form1)), folders);
    QCOMPARE(fileListBox1(form1)->count(), 2);
}

// The names are made last first and in both cases, so that neither the system's order nor
// letter case puts them in order. Fewer subfolders than files: removing a folder costs a file
// system far more than removing an empty file.
void MainWindowTest::wideFolderListsEveryLineInOrder() {
    // Five-digit zero padding makes the name order equal the number order, so the generated lists
    // are the expected order.
    constexpr int kSubfolders = 2000;
    constexpr int kFiles = 20000;
    QStringList subfolders;
    for (int i = 0; i < kSubfolders; ++i) {
        subfolders << QString::asprintf(i % 2 == 0 ? "sub%05d" : "Sub%05d", i);
    }
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        files << QString::asprintf(i % 2 == 0 ? "song%05d.tav" : "Song%05d.TXT", i);
    }
    fixture_->makeFolder("wide");
    // Folder i is made together with file i for i below 2000, from the highest number down.
    for (int i = kFiles - 1; i >= 0; --i) {
        if (i < kSubfolders) {
            fixture_->makeFolder("wide/" + subfolders[i].toStdString());
        }
        fixture_->writeFile("wide/" + files[i].toStdString(), "");
    }
    startIn("wide");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    plovik::DirectoryListBox& folders = *directoryListBox1(form1);

    const QStringList lines = texts(folders);
    // The lines beyond the subfolders are the path lines, root to "wide". There are at least two,
    // the root and wide, and the last of them is wide itself.
    const auto level = static_cast<int>(lines.size()) - kSubfolders;
    QVERIFY(level >= 2);
    QCOMPARE(lines.at(level - 1), QString((level - 1) * 2, u' ') + u"wide"_s);
    const QString indent(level * 2, u' ');
    QStringList shownSubfolders;
    for (const QString& name : subfolders) {
        shownSubfolders << indent + name;
    }
    QCOMPARE(lines.mid(level), shownSubfolders);
    const QSize size = folders.iconSize();
    // Path lines, the root (row 0) and wide, get the open-folder icon.
    for (const int row : {0, level - 1}) {
        QCOMPARE(lineIcon(folders, row), styleIcon(folders, QStyle::SP_DirOpenIcon, size));
    }
    // Subfolder lines, the first and last checked here, get the closed-folder icon.
    for (const int row : {level, folders.count() - 1}) {
        QCOMPARE(lineIcon(folders, row), styleIcon(folders, QStyle::SP_DirIcon, size));
    }
    // Equal to the generated order, so the order ignores case. "song00000.tav" comes before
    // "Song00001.TXT" although 'S' sorts before 's' by code. Both extensions are listed.
    QCOMPARE(texts(*fileListBox1(form1)), files);
    // names() keeps one entry per shown line, with the last name's bytes unchanged.
    QCOMPARE(fileListBox1(form1)->names().size(), std::size_t{kFiles});
    QCOMPARE(fileListBox1(form1)->names().back(), files.back().toStdString());

    // Return on the last subfolder enters it, checking the far end of a 2000-line list.
    folders.setCurrentRow(folders.count() - 1);
    QTest::keyClick(&folders, Qt::Key_Return);
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(folders.folder(), fixture_->path("wide/" + subfolders.back().toStdString()));
}

// This system may have a single volume, the root, which holds the temporary folder.
void MainWindowTest::driveBoxFollowsTheFolder() {
    startIn("data/songs");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    // QTRY_VERIFY because the drive box may fill after start.
    QTRY_VERIFY(control<plovik::DriveComboBox>(form1, "DriveComboBox1")->count() >= 1);
    QVERIFY(control<plovik::DriveComboBox>(form1, "DriveComboBox1")->currentIndex() >= 0);
    // driveFolder gives the current folder while the box follows it.
    QCOMPARE(control<plovik::DriveComboBox>(form1, "DriveComboBox1")->driveFolder(),
             fixture_->path("data/songs"));
    // Calling the change handler enters driveFolder, which is the folder already shown, so the
    // list stays on songs.
    form1.DriveComboBox1Change();
    QVERIFY(fixture_->folderAnswers());
    QCOMPARE(directoryListBox1(form1)->folder(), fixture_->path("data/songs"));
}

void MainWindowTest::driveBoxRemembersTheLastFolderOfEachVolume() {
    const std::string volume = fixture_->path("data");
    // Entries are built directly. An entry's second field shows in brackets after the path, and
    // its third field after a space.
    plovik::DriveComboBox box(nullptr,
                              {{"/", "", ""}, {volume, "MUSIC", ""}, {"/mnt", "", "nas:/x"}});
    QCOMPARE(box.itemText(1), decoded(volume) + QStringLiteral(" [MUSIC]"));
    QCOMPARE(box.itemText(2), QStringLiteral("/mnt nas:/x"));
    // The spy proves that following folders below selects nothing through currentIndexChanged.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    box.followFolder(volume + "/songs");
    // /etc falls under the root entry only, so the box now follows that one.
    box.followFolder("/etc");
    QCOMPARE(changes.count(), 0);
    QCOMPARE(box.driveFolder(), "/etc");
    box.setCurrentIndex(1);
    // Switching to the data volume gives back the last folder followed inside it, volume/songs.
    QCOMPARE(box.driveFolder(), volume + "/songs");
    box.setCurrentIndex(2);
    // An entry never followed gives its own path.
    QCOMPARE(box.driveFolder(), "/mnt");
}

void MainWindowTest::doubleClickOnAResultStartsThePlayer() {
    startIn("data",
            "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n[TavoOp]\r\ni=1\r\np=1\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    control<QPushButton>(form1, "Button1")->click();  // the empty key lists every file
    // runEnds waits for the search started by Button1 to finish.
    QVERIFY(plovik::test::runEnds());
    // The results belong to the searched folder, data, so entering songs leaves them in place.
    QVERIFY(fixture_->chooseFolder(fixture_->path("data/songs")));
    doubleClickRow(*control<QListWidget>(form1, "ListBox1"), 1);
    const std::string folder = plovik::executableFolder();
    // The first word is the executable folder without its last character, then the full file path,
    // then the switches.
    QCOMPARE(fixture_->launchWords(),
             (std::vector<std::string>{folder.substr(0, folder.size() - 1),
                                       fixture_->path("data") + "/b.tav", "*i", "*p"}));
}

// A player that runs here although its name ends in ".exe" (as the system may run Windows
// programs through Wine by itself) still gets the file in Wine's Windows form.
void MainWindowTest::doubleClickGivesAWindowsPlayerAWindowsPath() {
    // WINEPREFIX names a folder that doesn't exist yet; the path must still be given in Windows
    // form.
    qputenv("WINEPREFIX", QByteArray::fromStdString(fixture_->path("no-prefix-yet")));
    startIn("data", "[file]\r\ntavo=" + fixture_->writeStandInPlayer("Tavo.exe") + "\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    control<QPushButton>(form1, "Button1")->click();
    QVERIFY(plovik::test::runEnds());
    doubleClickRow(*control<QListWidget>(form1, "ListBox1"), 1);
    // For /tmp/f/data/b.tav the expected word is Z:\tmp\f\data\b.tav.
    std::string expected = "Z:" + fixture_->path("data") + "/b.tav";
    std::replace(expected.begin(), expected.end(), '/', '\\');
    const std::vector<std::string> words = fixture_->launchWords();
    // Unset before the comparisons, because a failing QCOMPARE returns and would leave the
    // variable set for later tests.
    qunsetenv("WINEPREFIX");
    // Without [TavoOp] there are no switches: only the folder and the file.
    QCOMPARE(words.size(), 2u);
    QCOMPARE(words[1], expected);
}

void MainWindowTest::doubleClickOnAFolderFileStartsThePlayer() {
    startIn("data", "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n[TavoOp]\r\no=1\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    // Row 0 of the file list is A.TXT.
    doubleClickRow(*fileListBox1(form1), 0);
    const std::string folder = plovik::executableFolder();
    const std::string workingFolder = folder.substr(0, folder.size() - 1);
    QCOMPARE(fixture_->launchWords(),
             (std::vector<std::string>{workingFolder, fixture_->path("data") + "/A.TXT", "*o"}));
    fileListBox1(form1)->clearSelection();
    // With nothing selected, a double-click below the lines starts the player with the switches
    // alone and no file.
    doubleClickBelowLines(*fileListBox1(form1));
    QCOMPARE(fixture_->launchWords(), (std::vector<std::string>{workingFolder, "*o"}));
}

void MainWindowTest::enterStartsThePlayerAsADoubleClickDoes_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("result, Return")
        << u"ListBox1"_s << 1 << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("result, keypad Enter")
        << u"ListBox1"_s << 0 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("file, Return") << u"FileListBox1"_s << 1 << int(Qt::Key_Return)
                                  << Qt::KeyboardModifiers();
    // Row -1 means no line: double-click below the lines with nothing selected.
    QTest::newRow("file, none selected: the switches alone")
        << u"FileListBox1"_s << -1 << int(Qt::Key_Return) << Qt::KeyboardModifiers();
}

// The words of a double-click on the same line, taken first, are the words Enter must give.
void MainWindowTest::enterStartsThePlayerAsADoubleClickDoes() {
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    startIn("data", "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n[TavoOp]\r\ni=1\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    control<QPushButton>(form1, "Button1")->click();  // the empty key lists every file
    QVERIFY(plovik::test::runEnds());
    QVERIFY(fixture_->chooseFolder(fixture_->path("data/songs")));
    // `list` is the object name from the data row, either the results list or the file list.
    QListWidget& lines = *form1.findChild<QListWidget*>(list);
    if (row >= 0) {
        doubleClickRow(lines, row);
    } else {
        // The selection is cleared again after the double-click, so Enter also finds no line
        // selected.
        lines.clearSelection();
        doubleClickBelowLines(lines);
        lines.clearSelection();
    }
    const std::vector<std::string> doubleClicked = fixture_->launchWords();
    // At least the folder and one more word, so a launch really happened.
    QVERIFY(doubleClicked.size() >= 2);
    // The key column stores an int, cast back to a key here.
    QTest::keyClick(&lines, Qt::Key(key), modifiers);
    QCOMPARE(fixture_->launchWords(), doubleClicked);
    QVERIFY(fixture_->boxes().empty());
}

void MainWindowTest::doubleClickOnNoResultShowsTheListIndexBox() {
    startIn("data", "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    // This list has no results, since no search ran.
    doubleClickBelowLines(*control<QListWidget>(form1, "ListBox1"),
                          Qt::RightButton);  // only the left button's counts
    QVERIFY(fixture_->boxes().empty());
    doubleClickBelowLines(*control<QListWidget>(form1, "ListBox1"));
    // The left double-click reports index -1 as out of range in a box.
    QCOMPARE(fixture_->boxes().size(), 1u);
    const plovik::test::ShownBox& box = fixture_->boxes()[0];
    QCOMPARE(box.text, QStringLiteral("リストのインデックスが範囲を超えています (-1)"));
    // The title is the test program's own name.
    QCOMPARE(box.title, QStringLiteral("ui_main_window_test"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // Return with no line gives the same box again.
    QTest::keyClick(control<QListWidget>(form1, "ListBox1"), Qt::Key_Return);
    QCOMPARE(fixture_->boxes().size(), 2u);
    QCOMPARE(fixture_->boxes()[1].text, fixture_->boxes()[0].text);
    // No launch.txt exists in the fixture, which the test takes as the player never having
    // started.
    QVERIFY(!QFile::exists(QString::fromStdString(fixture_->path("launch.txt"))));
}

// The player would split the name at the quote and open "ab.tav", another file, with the switch
// swallowed into its name: the box says that such a name cannot be given.
void MainWindowTest::fileWithAQuoteInItsNameIsNotLaunched() {
    fixture_->writeFile("data/a\"b.tav", "");
    // ab.tav exists, so a wrongly split name would open a real file.
    fixture_->writeFile("data/ab.tav", "");
    startIn("data", "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n[TavoOp]\r\np=1\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    const QStringList names = texts(*fileListBox1(form1));
    doubleClickRow(*fileListBox1(form1), int(names.indexOf(QStringLiteral("a\"b.tav"))));
    // The second double-click, on ab.tav, launches normally.
    doubleClickRow(*fileListBox1(form1), int(names.indexOf(QStringLiteral("ab.tav"))));
    const std::string folder = plovik::executableFolder();
    QCOMPARE(fixture_->launchWords(),
             (std::vector<std::string>{folder.substr(0, folder.size() - 1),
                                       fixture_->path("data") + "/ab.tav", "*p"}));
    // Gives a late launch of the quoted name time to appear. With no launch.txt afterward, only
    // the ab.tav launch took place.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(QString::fromStdString(fixture_->path("launch.txt"))));
    // QTRY because the box may be shown after the double-click returns.
    QTRY_COMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].text,
             QStringLiteral("ファイル %1/a\"b.tav は名前に \" を含むため、Tavoに渡せません.")
                 .arg(QString::fromStdString(fixture_->path("data"))));
}

void MainWindowTest::aPlayerThatCannotStartIsReported_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("message");
    // A null QString becomes an empty tavo= value in the settings.
    QTest::newRow("none chosen") << QString() << QStringLiteral("Tavoのパスが設定されていません.");
    QTest::newRow("gone") << QStringLiteral("gone/tavo")
                          << QStringLiteral("Tavo %1 を起動できません: ファイルが見つかりません.");
    // "data" is a folder, so starting it is refused as access denied rather than reported as
    // missing.
    QTest::newRow("not a program")
        << QStringLiteral("data")
        << QStringLiteral("Tavo %1 を起動できません: ファイルへのアクセスが拒否されました.");
}

// The player, as the settings name it, relative to the fixture's folder.
void MainWindowTest::aPlayerThatCannotStartIsReported() {
    QFETCH(QString, player);
    QFETCH(QString, message);
    fixture_->writeFile("data/a.tav", "");
    // A non-empty player is made absolute under the fixture, which is also the text the message
    // shows for %1.
    const std::string playerPath =
        player.isEmpty() ? std::string() : fixture_->path(player.toStdString());
    startIn("data", "[file]\r\ntavo=" + playerPath + "\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    doubleClickRow(*fileListBox1(form1), 0);
    // QTRY because the failure may be reported after the double-click returns.
    QTRY_COMPARE(fixture_->boxes().size(), 1u);
    QCOMPARE(fixture_->boxes()[0].text, message.arg(QString::fromStdString(playerPath)));
}

void MainWindowTest::menuCommandsShowTheOptionWindows() {
    // Started without written settings.
    plovik::PlovikWindows& windows = fixture_->start();
    windows.Form1.show();
    control<QAction>(windows.Form1, "Tavo1")->trigger();
    QVERIFY(windows.Form5.isVisible());
    // Tavo1 shows Form5 and seachOp shows Form6.
    control<QAction>(windows.Form1, "seachOp")->trigger();
    QVERIFY(windows.Form6.isVisible());
    // Form6's Button1 hides it.
    control<QPushButton>(windows.Form6, "Button1")->click();
    QVERIFY(windows.Form6.isHidden());
    QVERIFY(windows.Form5.close());
    QVERIFY(windows.Form5.isHidden());
    // Closing an option window leaves the main window open.
    QVERIFY(windows.Form1.isVisible());
}

// 曲 and 花子 in Shift-JIS, as archives from the original system unpack them; ソ ends in 0x5C.
void MainWindowTest::shiftJisNamesShowDecodedAndKeepTheirBytes() {
    const std::string folder = "data/\x8B\xC8";
    const std::string hanako = "\x89\xD4\x8E\x71.tav";
    // A subfolder, so the folder list has a line below the folder itself.
    fixture_->makeFolder(folder + "/\x83\x5C");
    fixture_->writeFile(folder + "/" + hanako, "*Title \"x\"\r\n");
    fixture_->writeFile(folder + "/\xE6\x9B\xB2.txt", "");  // UTF-8 曲.txt
    startIn(folder, "[file]\r\ntavo=" + fixture_->writeStandInPlayer() + "\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    // The expected caption is built from the decoded UTF-8 name, not from the path bytes.
    const QString shownFolder = decoded(fixture_->path("data")) + QStringLiteral("/曲");
    QCOMPARE(form1.windowTitle(), QStringLiteral("Plovik - ") + shownFolder);
    // Both the Shift-JIS name and the UTF-8 name show decoded.
    QCOMPARE(texts(*fileListBox1(form1)),
             (QStringList{QStringLiteral("花子.tav"), QStringLiteral("曲.txt")}));
    const QStringList folders = texts(*directoryListBox1(form1));
    // The folder's own line is second to last and its subfolder's line is last. trimmed drops the
    // indentation.
    QCOMPARE(folders.at(folders.size() - 2).trimmed(), QStringLiteral("曲"));
    QCOMPARE(folders.back().trimmed(), QStringLiteral("ソ"));

    form1.show();
    control<QPushButton>(form1, "Button1")->click();  // the empty key lists every file
    QVERIFY(plovik::test::runEnds());
    // The search results show the same names, in the same order, as the file list.
    QCOMPARE(texts(*control<QListWidget>(form1, "ListBox1")), texts(*fileListBox1(form1)));
    doubleClickRow(*control<QListWidget>(form1, "ListBox1"), 0);
    // The player gets the file's original bytes, not a re-encoded name.
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path(folder + "/" + hanako));

    // A volume label in the same encoding is decoded too.
    const plovik::DriveComboBox box(nullptr, {{fixture_->path(folder), "\x89\xB9", ""}});
    QCOMPARE(box.itemText(0), shownFolder + QStringLiteral(" [音]"));

    QVERIFY(form1.close());
    // The stored folder keeps its original bytes.
    QVERIFY(fixture_->readSettings().find("directry=" + fixture_->path(folder) + "\r\n") !=
            std::string::npos);
}

// Cancel keeps the player; a chosen one starts at the next launch and is saved at close.
void MainWindowTest::playerPathCommandChoosesThePlayer() {
    startIn("data", "[file]\r\ntavo=/opt/old/tavo\r\n");
    plovik::TForm1& form1 = fixture_->windows().Form1;
    form1.show();
    // No file dialog exists before the command.
    QCOMPARE(form1.findChild<QFileDialog*>(), nullptr);  // no folder is watched before the command
    std::optional<QString> answer;
    QFileDialog* shown = nullptr;
    // The hook replies with whatever `answer` holds when the dialog opens. An empty optional
    // cancels, and a string chooses that file.
    plovik::setFileDialogAnswer([&](QFileDialog& dialog) {
        shown = &dialog;
        return answer;
    });
    // First run: `answer` is empty, so the dialog is cancelled.
    control<QAction>(form1, "N2")->trigger();
    // The dialog used is the form's own OpenDialog1, set to pick an existing file.
    QCOMPARE(shown, &form1.OpenDialog1());
    QCOMPARE(shown->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(form1.PlayerPath, "/opt/old/tavo");

    answer = decoded(fixture_->writeStandInPlayer());
    control<QAction>(form1, "N2")->trigger();
    // The chosen path is taken as given, and the file the fixture wrote is named "player".
    QCOMPARE(form1.PlayerPath, fixture_->path("player"));
    doubleClickRow(*fileListBox1(form1), 0);
    // The next launch uses the new player, with A.TXT from file row 0.
    QCOMPARE(fixture_->launchWords().at(1), fixture_->path("data") + "/A.TXT");
    QVERIFY(form1.close());
    QVERIFY(fixture_->readSettings().find("\r\ntavo=" + fixture_->path("player") + "\r\n") !=
            std::string::npos);
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
