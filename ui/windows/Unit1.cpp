#include "ui/windows/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <utility>

#include "platform/folder_path.h"
#include "platform/volumes.h"
#include "player/player_launch.h"
#include "search/library/header_library.h"
#include "settings/app_settings.h"
#include "text/shift_jis_codec.h"
#include "ui/browsing/folder_reader.h"
#include "ui/common/name_text.h"
#include "ui/lists/item_height.h"
#include "ui/lists/list_index_error.h"
#include "ui/lists/name_items.h"
#include "ui/lists/result_table.h"
#include "ui/widgets/caption_fit.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/file_dialog.h"
#include "ui/widgets/outer_bounds.h"
#include "ui/widgets/recent_keys_popup.h"
#include "ui/widgets/window_font.h"
#include "ui/window_search/header_library_clearing.h"
#include "ui/window_search/typing_search.h"
#include "ui/window_search/window_search.h"
#include "ui/windows/Unit4.h"
#include "ui/windows/Unit5.h"
#include "ui/windows/Unit6.h"
#include "ui/windows/list_extras.h"

namespace plovik {
namespace {

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

QRect toRect(const WindowBounds& bounds) {
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

WindowBounds toBounds(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

std::shared_ptr<const HeaderLibrary> defaultHeaderLibrary() {
    const std::optional<std::string> folder = HeaderLibrary::defaultFolder();
    return folder ? std::make_shared<const HeaderLibrary>(*folder) : nullptr;
}

}  // namespace

TForm1::TForm1(std::string settingsPath, const SecondaryWindows& windows)
    : settingsPath_(std::move(settingsPath)),
      windows_(windows),
      headerLibrary_(defaultHeaderLibrary()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Plovik"));
    setFont(windowFont());
    auto* client = new QWidget(this);
    setCentralWidget(client);
    createControls(*client);
    createMenu();
    search_ = std::make_unique<WindowSearch>(
        MainSearchControls{*DirectoryListBox1, *FileListBox1, *CheckBox1, *N3, *Edit1, *ListBox1},
        windows_.form4, windows_.form6, [this](const RunEnd& end) { searchEnded(end); });
    // On until the settings say otherwise, also when they cannot be read.
    N6Click();
    typing_ = std::make_unique<TypingSearch>(
        *search_, *Edit1, *ListBox1,
        [this](ResultHistory::KeptList before, const std::string& key) {
            typingSettled(std::move(before), key);
        });
    recentKeysPopup_ =
        std::make_unique<RecentKeysPopup>(*Edit1, recentKeys_, [this] { recentKeyChosen(); });
    connect(Edit1, &QLineEdit::textEdited, this, &TForm1::edit1Edited);
    createShortcuts();
    arrangeTabOrder();
    fitCaptions(*this);
    setOuterBounds(*this, QRect(344, 163, 643, 523));
    // The list starts at the process's folder, listed once the settings have named no other;
    // only a later change of folder names it in the caption.
    DriveComboBox1->followFolder(DirectoryListBox1->folder());
    connect(DirectoryListBox1, &DirectoryListBox::folderChanged, this,
            &TForm1::DirectoryListBox1Change);
    folderReader_ = new FolderReader(
        this, [this](const std::string& asked, auto read) { folderRead(asked, std::move(read)); });
    addListExtras(
        *ListBox1, *FileListBox1, *search_,
        {[this] { ListBox1DblClick(); }, [this] { stepBack(); }, [this] { return canStepBack(); }},
        {[this] { FileListBox1DblClick(); }, {}, {}});
    createResultTable();
    connect(&windows_.form4, &TForm4::stopRequested, this, &TForm1::Button2Click);
}

TForm1::~TForm1() = default;

void TForm1::createControls(QWidget& client) {
    Label1 = named(new QLabel(QStringLiteral("検索キー"), &client), "Label1");
    Label1->setGeometry(16, 12, 48, 12);
    Edit1 = named(new QLineEdit(&client), "Edit1");
    Edit1->setGeometry(72, 8, 449, 20);
    Edit1->installEventFilter(this);
    Button1 = named(new QPushButton(QStringLiteral("検索開始"), &client), "Button1");
    Button1->setGeometry(528, 8, 57, 17);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = named(new QPushButton(QStringLiteral("中止"), &client), "Button2");
    Button2->setGeometry(592, 8, 33, 17);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    Label2 = named(new QLabel(QStringLiteral("検索結果"), &client), "Label2");
    Label2->setGeometry(328, 32, 48, 12);
    CheckBox1 =
        named(new QCheckBox(QStringLiteral("検索結果からさらに絞り込む"), &client), "CheckBox1");
    CheckBox1->setGeometry(392, 32, 177, 15);
    ListBox1 = named(new QListWidget(&client), "ListBox1");
    ListBox1->setGeometry(280, 48, 345, 393);
    setItemHeight(*ListBox1, 12);
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);

    DriveComboBox1 = named(new DriveComboBox(&client), "DriveComboBox1");
    DriveComboBox1->listInBackground(mountedVolumes);
    DriveComboBox1->setGeometry(8, 48, 257, 18);
    connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::DriveComboBox1Change);
    DirectoryListBox1 =
        named(new DirectoryListBox(&client, normalFolder(currentFolder())), "DirectoryListBox1");
    DirectoryListBox1->setGeometry(8, 72, 257, 161);
    setItemHeight(*DirectoryListBox1, 16);
    connect(DirectoryListBox1, &DirectoryListBox::folderRequested, this, &TForm1::openFolder);
    FileListBox1 = named(new FileListBox(&client), "FileListBox1");
    FileListBox1->setGeometry(8, 248, 257, 193);
    setItemHeight(*FileListBox1, 12);
    FileListBox1->installEventFilter(this);
    FileListBox1->viewport()->installEventFilter(this);
}

QFileDialog& TForm1::OpenDialog1() {
    if (openDialog_ == nullptr) {
        openDialog_ = named(new QFileDialog(this), "OpenDialog1");
        openDialog_->setFileMode(QFileDialog::ExistingFile);
    }
    return *openDialog_;
}

void TForm1::createMenu() {
    MainMenu1 = named(menuBar(), "MainMenu1");
    N1 = named(MainMenu1->addMenu(QStringLiteral("設定")), "N1");
    N1->setFont(windowFont());
    N2 = named(N1->addAction(QStringLiteral("Tavoのパスの設定")), "N2");
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    Tavo1 = named(N1->addAction(QStringLiteral("Tavoオプションの設定")), "Tavo1");
    connect(Tavo1, &QAction::triggered, this, &TForm1::Tavo1Click);
    seachOp = named(N1->addAction(QStringLiteral("検索オプションの設定")), "seachOp");
    connect(seachOp, &QAction::triggered, this, &TForm1::seachOpClick);
    N3 = named(N1->addAction(QStringLiteral("サブフォルダも検索する")), "N3");
    N3->setCheckable(true);
    N4 = named(N1->addAction(QStringLiteral("検索履歴を消去")), "N4");
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    N5 = named(N1->addAction(QStringLiteral("入力と同時に検索する")), "N5");
    N5->setCheckable(true);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    N6 = named(N1->addAction(QStringLiteral("ヘッダーキャッシュを使う")), "N6");
    N6->setCheckable(true);
    N6->setChecked(true);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    N7 = named(N1->addAction(QStringLiteral("ヘッダーキャッシュを消去")), "N7");
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    N8 = named(N1->addAction(QStringLiteral("曲情報の列を表示する")), "N8");
    N8->setCheckable(true);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
}

// Escape closes the recent keys when they are open, and else stops a run as 中止 does; F10 opens
// the menu, as Alt lets the arrow keys do.
void TForm1::createShortcuts() {
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (recentKeysPopup_->isOpen()) {
            recentKeysPopup_->close();
        } else {
            Button2Click();
        }
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(N1->menuAction()); });
}

// In the result list's place, off until the settings say otherwise.
void TForm1::createResultTable() {
    resultTable_ = new ResultTable(
        *ListBox1, resultFileAt(*ListBox1, *search_),
        {[this] { ListBox1DblClick(); }, [this] { stepBack(); }, [this] { return canStepBack(); }},
        [this] { return search_->library(); });
}

void TForm1::arrangeTabOrder() {
    const std::array<QWidget*, 8> order = {
        Edit1,        ListBox1,  Button1, DriveComboBox1, DirectoryListBox1,
        FileListBox1, CheckBox1, Button2};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::FormCreate(const std::string& startFolder) {
    const auto loaded = loadMainSettings(settingsPath_);
    if (!loaded) {
        openFolder(startFolder.empty() ? DirectoryListBox1->folder() : startFolder);
        showErrorBox(this, loaded.error().message);
        return;
    }
    const MainSettings& settings = *loaded;
    setOuterBounds(*this, toRect(settings.bounds));
    const std::string& stored =
        settings.folder.empty() ? DirectoryListBox1->folder() : settings.folder;
    openFolder(startFolder.empty() ? stored : startFolder);
    PlayerPath = settings.playerPath;
    recentKeys_ = RecentKeys(settings.searchBox.recentKeys);
    N5->setChecked(settings.searchBox.searchAsYouType);
    typing_->setOn(N5->isChecked());
    N6->setChecked(settings.useHeaderCache);
    N6Click();
    resultTable_->apply(settings.resultColumns);
    N8->setChecked(resultTable_->isShown());
    N8Click();
}

// A run going on is stopped; it ends on its own thread and tells the windows nothing more.
void TForm1::closeEvent(QCloseEvent* event) {
    search_->requestStop();
    FormClose();
    event->accept();
}

// The program ends even when the save fails, or it could not be ended at all.
void TForm1::FormClose() {
    const SearchBoxSettings searchBox{recentKeys_.keys(), N5->isChecked()};
    const AllSettings settings{toBounds(outerBounds(*this)),
                               folderToKeep(),
                               "",
                               PlayerPath,
                               windows_.form5.checkedOptions(),
                               searchBox,
                               N6->isChecked(),
                               resultTable_->settings()};
    if (const auto saved = saveAllSettings(settingsPath_, settings); !saved) {
        showErrorBox(this, saved.error().message);
    }
    QCoreApplication::quit();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == Edit1) {
            if (Edit1KeyPress(key)) {
                return true;
            }
        } else if (listKeyPress(watched, key)) {
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
        if (watched == ListBox1->viewport()) {
            ListBox1DblClick();
        } else if (watched == FileListBox1->viewport()) {
            FileListBox1DblClick();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Enter on a line does what a double-click there does; Alt+Left (the desktop's Back) and
// Backspace go back to the previous results.
bool TForm1::listKeyPress(const QObject* watched, const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (watched == ListBox1 && enter) {
        ListBox1DblClick();
    } else if (watched == FileListBox1 && enter) {
        FileListBox1DblClick();
    } else if (watched == ListBox1 &&
               (event.matches(QKeySequence::Back) ||
                (event.key() == Qt::Key_Backspace && event.modifiers() == Qt::NoModifier))) {
        stepBack();
    } else {
        return false;
    }
    return true;
}

// The folder is read off the window's thread; the lists show it together when it answers.
void TForm1::openFolder(const std::string& folder) {
    askedFolder_ = folder;
    folderReader_->request(folder);
    DirectoryListBox1->setWaiting(true);
}

void TForm1::folderRead(const std::string& asked, Result<BrowsedFolder> read) {
    DirectoryListBox1->setWaiting(false);
    if (read) {
        showFolder(*std::move(read));
        return;
    }
    // Until a folder is shown the lists stand at the process's folder: it is listed when the
    // stored or chosen one cannot be, and says nothing when it cannot be listed either.
    const std::string& standing = DirectoryListBox1->folder();
    const bool nothingShown = !DirectoryListBox1->showsLines();
    if (!nothingShown || asked != standing) {
        showErrorBox(this, read.error().message);
    }
    DriveComboBox1->followFolder(standing);
    if (nothingShown && asked != standing) {
        openFolder(standing);
    }
}

// The file list and the drive box follow the folder first; the file list is read again only
// when the folder is another one.
void TForm1::showFolder(BrowsedFolder folder) {
    if (folder.path != FileListBox1->folder()) {
        FileListBox1->show(folder.path, std::move(folder.dataFiles));
    }
    DriveComboBox1->followFolder(folder.path);
    DirectoryListBox1->show(folder.path, std::move(folder.subfolders));
}

// A folder still being read when the window closes is the one the user chose last (or the one
// the settings named): it is kept rather than lost.
std::string TForm1::folderToKeep() const {
    return DirectoryListBox1->isWaiting() ? normalFolder(askedFolder_)
                                          : DirectoryListBox1->folder();
}

void TForm1::DriveComboBox1Change() {
    openFolder(DriveComboBox1->driveFolder());
}

void TForm1::DirectoryListBox1Change() {
    setWindowTitle(QStringLiteral("Plovik - ") + nameText(DirectoryListBox1->folder()));
}

// Enter clicks 検索開始 and still goes on to the box; Down or Alt+Down opens the recent keys and
// is kept from the box.
bool TForm1::Edit1KeyPress(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        Button1->click();
    } else if (event.key() == Qt::Key_Down &&
               (event.modifiers() & ~Qt::AltModifier & ~Qt::KeypadModifier) == 0) {
        recentKeysPopup_->open();
        return true;
    }
    return false;
}

void TForm1::edit1Edited() {
    recentKeysPopup_->follow();
    typing_->edited();
}

// Typing, the chosen key is searched for at once, as if typed and entered.
void TForm1::recentKeyChosen() {
    if (typing_->isOn()) {
        typing_->edited();
        typing_->finishBurst();
    }
}

// A second start while a run is in progress is refused: the run works over the result list.
// While the key is being typed, the button searches for it at once and ends the typing.
void TForm1::Button1Click() {
    if (typing_->inBurst()) {
        typing_->finishBurst();
        return;
    }
    if (search_->isRunning()) {
        return;
    }
    resultHistory_.keep(*ListBox1, search_->searchDir());
    search_->start();
    recentKeys_.add(sjis::fromUtf8(Edit1->text().toStdString()).value_or(""));
}

void TForm1::searchEnded(const RunEnd& end) {
    if (end.error) {
        showErrorBox(this, end.error->message);
    }
    typing_->runEnded();
}

void TForm1::typingSettled(ResultHistory::KeptList before, const std::string& key) {
    resultHistory_.keep(std::move(before));
    recentKeys_.add(key);
}

void TForm1::Button2Click() {
    search_->requestStop();
}

void TForm1::ListBox1DblClick() {
    const int row = selectedRow(*ListBox1);
    if (row < 0) {
        showErrorBox(this, listIndexErrorMessage(row));
        return;
    }
    launch(resultTarget(search_->searchDir(), itemName(*ListBox1, row)));
}

// With no file selected the player gets the switches alone.
void TForm1::FileListBox1DblClick() {
    const int row = selectedRow(*FileListBox1);
    launch(row < 0 ? std::string()
                   : fileListTarget(FileListBox1->folder(), FileListBox1->name(row)));
}

// A launch that starts nothing says why, once it answers: a name the player cannot be given, or
// no player.
void TForm1::launch(const std::string& target) {
    launches_.start(PlayerPath, target, windows_.form5.checkedOptions());
}

// Not while a run goes on: it fills the result list, and its folder is the search folder.
bool TForm1::canStepBack() const {
    return !search_->isRunning() && !resultHistory_.empty();
}

void TForm1::stepBack() {
    if (canStepBack()) {
        search_->restoreSearchDir(resultHistory_.restore(*ListBox1));
    }
}

void TForm1::N2Click() {
    if (const std::optional<QString> chosen = chooseFile(OpenDialog1())) {
        PlayerPath = QFile::encodeName(*chosen).toStdString();
    }
}

void TForm1::Tavo1Click() {
    windows_.form5.show();
}

void TForm1::seachOpClick() {
    windows_.form6.show();
}

void TForm1::N4Click() {
    recentKeysPopup_->close();
    recentKeys_.clear();
}

void TForm1::N5Click() {
    typing_->setOn(N5->isChecked());
}

// For the runs started from now on.
void TForm1::N6Click() {
    search_->useLibrary(N6->isChecked() ? headerLibrary_ : nullptr);
}

void TForm1::N7Click() {
    if (headerLibrary_) {
        clearInBackground(*headerLibrary_);
    }
}

// The values come with the results of the runs started from now on.
void TForm1::N8Click() {
    resultTable_->setShown(N8->isChecked());
    search_->keepValues(N8->isChecked());
}

}  // namespace plovik
