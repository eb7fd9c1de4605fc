#include "ui/lists/list_context_menu.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "platform/folder_path.h"
#include "platform/io_error.h"
#include "platform/path.h"
#include "ui/common/name_text.h"
#include "ui/desktop/desktop_open.h"
#include "ui/desktop/file_url.h"
#include "ui/lists/name_list_transfer.h"
#include "ui/lists/view_rows.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/window_font.h"

namespace plovik {
namespace {

// A hint after the tab shows in the menu's shortcut column.
QString withKeyHint(const QString& text, const QKeySequence& keys) {
    return text + u'\t' + keys.toString(QKeySequence::NativeText);
}

bool isShiftF10(const QKeyEvent& key) {
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

// Nothing for a folder; for anything else the reason, "no such file" for a file.
int folderErrorNumber(const std::string& path) {
    const auto folder = checkFolder(path);
    return folder ? 0 : folder.error();
}

}  // namespace

ListContextMenu::ListContextMenu(QAbstractItemView& list, ListedFileAt fileAt,
                                 const NameListTransfer& transfer, ListMenuActions actions)
    : QObject(&list),
      list_(list),
      viewport_(list.viewport()),
      fileAt_(std::move(fileAt)),
      actions_(std::move(actions)),
      menu_(new QMenu(&list)),
      answers_(*this) {
    menu_->setObjectName(list.objectName() + QStringLiteral("Menu"));
    menu_->setFont(windowFont());
    addEntry(QStringLiteral("Tavoで開く"), "openInPlayer", actions_.open);
    copy_ = addEntry(withKeyHint(QStringLiteral("コピー"), QKeySequence::Copy), "copy",
                     [&transfer] { transfer.copyLines(); });
    copyFullPath_ =
        addEntry(QStringLiteral("フルパスをコピー"), "copyFullPath", [this] { copyFullPath(); });
    openFolder_ = addEntry(QStringLiteral("ファイルのあるフォルダを開く"), "openFolder",
                           [this] { openFolder(); });
    if (actions_.stepBack) {
        menu_->addSeparator();
        stepBack_ = addEntry(withKeyHint(QStringLiteral("一つ前の検索結果に戻る"),
                                         QKeySequence(Qt::ALT | Qt::Key_Left)),
                             "stepBack", actions_.stepBack);
    }
    list_.installEventFilter(this);
    viewport_->installEventFilter(this);
}

QAction* ListContextMenu::addEntry(const QString& text, const char* name,
                                   std::function<void()> done) {
    QAction* entry = menu_->addAction(text);
    entry->setObjectName(QLatin1StringView(name));
    connect(entry, &QAction::triggered, this, std::move(done));
    return entry;
}

// A right-click reaches the viewport, the menu key the list, which has the focus.
bool ListContextMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        const auto& asked = static_cast<const QContextMenuEvent&>(*event);
        if (watched == viewport_ && asked.reason() == QContextMenuEvent::Mouse) {
            popUpAtPointer(asked.pos());
        } else {
            popUpAtSelectedLine();
        }
        return true;
    }
    if (watched == &list_ && event->type() == QEvent::KeyPress &&
        isShiftF10(static_cast<const QKeyEvent&>(*event))) {
        popUpAtSelectedLine();
        return true;
    }
    return false;
}

void ListContextMenu::popUpAtPointer(const QPoint& at) {
    if (const QModelIndex item = list_.indexAt(at); item.isValid()) {
        list_.setCurrentIndex(item);
    }
    popUp(viewport_->mapToGlobal(at));
}

void ListContextMenu::popUpAtSelectedLine() {
    const int row = selectedViewRow(list_);
    if (row < 0) {
        popUp(viewport_->mapToGlobal(QPoint(0, 0)));
        return;
    }
    const QModelIndex line = list_.model()->index(row, 0);
    list_.scrollTo(line);
    popUp(viewport_->mapToGlobal(list_.visualRect(line).center()));
}

// The entries are checked against the lists as they are when the menu opens; the launch keeps the
// double-click's own rules for a list with no line selected.
void ListContextMenu::popUp(const QPoint& globalAt) {
    const bool lineSelected = selectedViewRow(list_) >= 0;
    copy_->setEnabled(viewRowCount(list_) > 0);
    copyFullPath_->setEnabled(lineSelected);
    openFolder_->setEnabled(lineSelected);
    if (stepBack_ != nullptr) {
        stepBack_->setEnabled(actions_.canStepBack());
    }
    menu_->popup(globalAt);
}

// The path as the list shows names, so that one that is not UTF-8 reads as it does there.
void ListContextMenu::copyFullPath() const {
    const int row = selectedViewRow(list_);
    if (row < 0) {
        return;
    }
    const ListedFile file = fileAt_(row);
    QGuiApplication::clipboard()->setText(nameText(joinPath(file.folder, file.name)));
}

// A result below the searched folder is in the subfolder that its relative path names. The folder
// is checked on a worker, as its file system may have stopped answering.
void ListContextMenu::openFolder() {
    const int row = selectedViewRow(list_);
    if (row < 0) {
        return;
    }
    const ListedFile file = fileAt_(row);
    const std::size_t slash = file.name.rfind('/');
    const std::string folder = slash == std::string::npos
                                   ? file.folder
                                   : joinPath(file.folder, file.name.substr(0, slash));
    answers_.runThenAnswer(
        [this, folder]() -> std::function<void()> {
            return [this, folder, error = folderErrorNumber(folder)] {
                openCheckedFolder(folder, error);
            };
        },
        [this, folder](int error) { openCheckedFolder(folder, error); });
}

void ListContextMenu::openCheckedFolder(const std::string& folder, int errorNumber) const {
    if (errorNumber != 0) {
        showErrorBox(list_.window(), ioErrorFromErrno(errorNumber).message);
    } else if (!openOnDesktop(fileUrl(folder))) {
        showErrorBox(list_.window(),
                     "フォルダ " + nameText(folder).toStdString() + " を開けません");
    }
}

}  // namespace plovik
