// Shows each window of Plovik over a sample folder and writes a picture of it, so that the look
// can be reviewed: make screenshots runs it under Xvfb.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolTip>
#include <cstdio>
#include <string>

#include "text/shift_jis_codec.h"
#include "ui/start/application_setup.h"
#include "ui/start/plovik_windows.h"
#include "ui/widgets/app_icon.h"

namespace {

// The control named `name` of `window`: the windows keep their controls to themselves.
template <typename Control>
Control* control(const QWidget& window, const char* name) {
    // findChild searches every descendant by object name, so the names passed below are the
    // windows' object names.
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// Data files of the sample folder, written as Shift-JIS.
struct SampleFile {
    const char* name;
    const char* text;
};

// The texts are written here in UTF-8 and turned into Shift-JIS by makeSampleFolder. The key 花子
// that main searches for occurs in several of them, and shootResultMenu needs at least a second
// result line.
constexpr SampleFile kSamples[] = {
    {"haru.tav", "*曲名 \"春の小川\"\r\n*作曲者 \"岡野 貞一\"\r\n*ジャンル '唱歌'\r\n"},
    {"march.tav", "*Title \"行進曲\"\r\n*Composer \"山田 花子\"\r\n*TavodBy \"ぷろびく\"\r\n"},
    {"notes.txt", "*Title \"メモ\"\r\n*Comment \"花子さんに渡す\"\r\n"},
    {"theme.tav", "*Title \"Plovikのテーマ\"\r\n*Arranger '佐藤 健二'\r\n"},
    {"yoru.tav", "*Title \"夜想曲\"\r\n*Composer \"山田 花子\"\r\n"},
};

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

std::string makeSampleFolder(const QDir& root) {
    // Also makes an empty subfolder inside "sample", so the sample folder is not flat.
    root.mkpath(QStringLiteral("sample/曲集"));
    const QString folder = root.filePath(QStringLiteral("sample"));
    for (const SampleFile& sample : kSamples) {
        writeFile(folder + QLatin1Char('/') + QLatin1StringView(sample.name),
                  plovik::sjis::fromUtf8(sample.text).value_or(""));
    }
    // The folder's path in local 8-bit bytes, the form the settings file and PlovikWindows take.
    return QFile::encodeName(folder).toStdString();
}

// Keys of earlier searches, for the recent keys' picture.
void writeSettings(const QString& path, const std::string& folder) {
    // The folder path goes in as its raw bytes, while the [history] keys are converted to
    // Shift-JIS. A failed conversion leaves the history section out.
    writeFile(path,
              "[window]\r\nHeight=480\r\nWidth=696\r\nTop=40\r\nLeft=40\r\n\r\n[dir]\r\n"
              "directry=" +
                  folder + "\r\n\r\n" +
                  plovik::sjis::fromUtf8("[history]\r\nkey1=山田\r\nkey2=Plovik\r\n"
                                         "key3=春の小川\r\nkey4=唱歌\r\n")
                      .value_or(""));
}

// Lets the windows be mapped and painted.
void settle() {
    QElapsedTimer timer;
    timer.start();
    // Events are handled for 300 ms in calls of at most 50 ms each, since showing and painting a
    // window takes several turns of the event loop.
    while (timer.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

bool save(const QPixmap& picture, const QDir& out, const char* name) {
    const QString path = out.filePath(QLatin1StringView(name));
    const bool saved = picture.save(path);
    // One line on standard output for each picture; a failure also makes the exit status 1.
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.toLocal8Bit().constData());
    return saved;
}

bool shoot(QWidget& window, const QDir& out, const char* name) {
    window.show();
    settle();
    // grab paints only the widget's own contents. Pictures that must include another top-level
    // window, such as a menu or a tooltip, grab that area of the screen instead.
    const bool saved = save(window.grab(), out, name);
    window.hide();
    return saved;
}

// The screen around the main window and its open menu, which is a window of its own.
bool shootMenu(plovik::TForm1& form1, const QDir& out) {
    form1.show();
    settle();
    QMenu& settingsMenu = *control<QMenu>(form1, "N1");
    control<QMenuBar>(form1, "MainMenu1")->setActiveAction(settingsMenu.menuAction());
    settle();
    // The union of the main window's frame and the open menu. Window id 0 makes grabWindow copy
    // that rectangle of the whole screen, in global coordinates.
    const QRect area = form1.frameGeometry().united(settingsMenu.geometry());
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    settingsMenu.hide();
    return save(picture, out, "Form1-menu.png");
}

// The main window with the tooltip of its first result, which is a window of its own: the
// pointer rests on that line.
bool shootResultToolTip(plovik::TForm1& form1, const QDir& out) {
    form1.show();
    settle();
    const QListWidget& results = *control<QListWidget>(form1, "ListBox1");
    QWidget& lines = *results.viewport();
    const QRect line = results.visualItemRect(results.item(0));
    // 20 pixels in from the first line's left edge and halfway down it, in viewport coordinates.
    const QPoint at(line.left() + 20, line.center().y());
    // The pointer is moved there too, so that the tooltip belongs to where the pointer rests, and
    // the ToolTip help event then asks for it at once.
    QCursor::setPos(lines.mapToGlobal(at));
    QHelpEvent help(QEvent::ToolTip, at, lines.mapToGlobal(at));
    QCoreApplication::sendEvent(&lines, &help);
    settle();
    QRect area = form1.frameGeometry();
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Tooltips are shown in a top-level window of Qt's internal class QTipLabel, which can
        // only be matched by its class name.
        if (window->inherits("QTipLabel") && window->isVisible()) {
            area = area.united(window->geometry());
        }
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    return save(picture, out, "Form1-tooltip.png");
}

// The main window with the context menu that a right-click on its second result opens.
bool shootResultMenu(plovik::TForm1& form1, const QDir& out) {
    // Hides the tooltip left from the previous picture, so it does not appear in this one.
    QToolTip::hideText();
    form1.show();
    settle();
    const QListWidget& results = *control<QListWidget>(form1, "ListBox1");
    QWidget& lines = *results.viewport();
    const QPoint at = results.visualItemRect(results.item(1)).center();
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, lines.mapToGlobal(at));
    QCoreApplication::sendEvent(&lines, &asked);
    settle();
    // The context menu is looked up as a child of the result list.
    auto* menu = results.findChild<QMenu*>();
    const QRect area = form1.frameGeometry().united(menu->geometry());
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    menu->hide();
    return save(picture, out, "Form1-result-menu.png");
}

// The main window with the recent keys open under its empty search box, as Down opens them.
bool shootRecentKeys(plovik::TForm1& form1, const QDir& out) {
    form1.show();
    settle();
    auto& box = *control<QLineEdit>(form1, "Edit1");
    box.clear();
    box.setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &down);
    settle();
    QRect area = form1.frameGeometry();
    QWidget* list = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The recent keys open as a top-level window with the object name "RecentKeys". If none is
        // visible, list stays null.
        if (window->objectName() == QStringLiteral("RecentKeys") && window->isVisible()) {
            area = area.united(window->geometry());
            list = window;
        }
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), area.height());
    if (list != nullptr) {
        list->hide();
    }
    // Without the list open, nothing is saved and the picture counts as failed.
    return list != nullptr && save(picture, out, "Form1-recent-keys.png");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plovik-screenshots OUTPUT-FOLDER\n");
        return 2;
    }
    plovik::setUpApplication(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creation errors are not checked here; they show up later as pictures that could not be
    // written.
    QDir().mkpath(out.path());
    // The temporary folder, with the sample files and Plovik.ini, is removed when main returns.
    QTemporaryDir root;
    const std::string folder = makeSampleFolder(QDir(root.path()));
    const QString settings = root.filePath(QStringLiteral("Plovik.ini"));
    writeSettings(settings, folder);

    plovik::PlovikWindows windows(QFile::encodeName(settings).toStdString());
    bool saved = shoot(windows.Form1, out, "Form1.png");
    saved = shootMenu(windows.Form1, out) && saved;
    // A fixed progress text, since no search is running for this picture.
    windows.Form4.setProgressText(QStringLiteral("3/5"));
    saved = shoot(windows.Form4, out, "Form4.png") && saved;
    // Two boxes are ticked so the picture shows checked and unchecked boxes side by side.
    control<QCheckBox>(windows.Form5, "CheckBox1")->setChecked(true);
    control<QCheckBox>(windows.Form5, "CheckBox3")->setChecked(true);
    saved = shoot(windows.Form5, out, "Form5.png") && saved;
    saved = shoot(windows.Form6, out, "Form6.png") && saved;
    control<QLineEdit>(windows.Form1, "Edit1")->setText(QStringLiteral("花子"));
    control<QPushButton>(windows.Form1, "Button1")->click();
    // WaitForMoreEvents sleeps until an event arrives, so this waits for the search's Form4 to
    // close without spinning.
    while (windows.Form4.isVisible()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    saved = shoot(windows.Form1, out, "Form1-search.png") && saved;
    saved = shootResultToolTip(windows.Form1, out) && saved;
    saved = shootResultMenu(windows.Form1, out) && saved;
    saved = shootRecentKeys(windows.Form1, out) && saved;
    saved = save(QPixmap::fromImage(plovik::plovikIconImage()), out, "icon.png") && saved;
    return saved ? 0 : 1;
}
