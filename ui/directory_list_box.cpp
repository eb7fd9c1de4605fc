/*
 * Fills the folder list from a folder's path levels and its listed subfolders, and turns a
 * double-click or Enter on a line into a request for that line's folder. setFolder lists the
 * folder before it touches the lines, so a folder that cannot be listed leaves them unchanged. It
 * announces a change only when the normalized path differs from the one kept.
 */
#include "ui/directory_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/folder_path.h"
#include "ui/folder_lines.h"

namespace plovik {
namespace {

// "/a/b" -> {"/", "/a", "/a/b"}
std::vector<std::string> pathLevels(const std::string& folder) {
    // The root is always the first level. The loop starts at 1 so that the leading slash adds no
    // empty prefix: for "/a/b" the slash at 2 gives "/a", and the whole path is added below.
    std::vector<std::string> levels{"/"};
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] == '/') {
            levels.push_back(folder.substr(0, i));
        }
    }
    // Without this check, the root itself would be listed twice.
    if (folder != "/") {
        levels.push_back(folder);
    }
    return levels;
}

}  // namespace

// The style makes its icons afresh at every call: the lines share one of each.
DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListView(parent),
      lines_(new FolderLines(style()->standardIcon(QStyle::SP_DirOpenIcon),
                             style()->standardIcon(QStyle::SP_DirIcon), this)) {
    setModel(lines_);
    setIconSize(QSize(12, 12));
    connect(this, &QAbstractItemView::doubleClicked, this, &DirectoryListBox::requestLine);
}

Result<void> DirectoryListBox::setFolder(const std::string& folder) {
    const std::string path = normalFolder(folder);
    auto subfolders = listFolder(path, EntryKind::Folder);
    if (!subfolders) {
        return subfolders.error();
    }
    lines_->show(pathLevels(path), std::move(*subfolders));
    setCurrentRow(lines_->pathLines() - 1);
    // This is compared before folder_ is overwritten; comparing afterwards would never see a
    // change.
    const bool changed = path != folder_;
    folder_ = path;
    if (changed) {
        Q_EMIT folderChanged();
    }
    return {};
}

int DirectoryListBox::count() const {
    return lines_->rowCount();
}

void DirectoryListBox::setCurrentRow(int row) {
    setCurrentIndex(lines_->index(row));
}

void DirectoryListBox::requestLine(const QModelIndex& line) {
    // The current index is invalid when no line is current, for example in an empty list, and then
    // nothing is asked for.
    if (line.isValid()) {
        Q_EMIT folderRequested(lines_->path(line.row()));
    }
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    // Both Return and the keypad's Enter open the current line, while other keys keep the view's
    // own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestLine(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

// Only the left button's double-click opens a line; another button's is a second press.
void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QListView::mouseDoubleClickEvent(event);
    } else {
        mousePressEvent(event);
    }
}

}  // namespace plovik
