#include "ui/directory_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include "platform/folder_listing.h"
#include "platform/folder_path.h"
#include "platform/path.h"
#include "ui/name_text.h"

namespace plovik {
namespace {

constexpr int kPathRole = Qt::UserRole;

// "/a/b" -> {"/", "/a", "/a/b"}
std::vector<std::string> pathLevels(const std::string& folder) {
    std::vector<std::string> levels{"/"};
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] == '/') {
            levels.push_back(folder.substr(0, i));
        }
    }
    if (folder != "/") {
        levels.push_back(folder);
    }
    return levels;
}

std::string lastName(const std::string& path) {
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    setIconSize(QSize(12, 12));
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryListBox::requestLine);
}

Result<void> DirectoryListBox::setFolder(const std::string& folder) {
    const std::string path = normalFolder(folder);
    const auto subfolders = listFolder(path, EntryKind::Folder);
    if (!subfolders) {
        return subfolders.error();
    }
    clear();
    const std::vector<std::string> levels = pathLevels(path);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        addLine(levels[level], lastName(levels[level]), static_cast<int>(level), true);
    }
    setCurrentRow(count() - 1);
    for (const std::string& name : *subfolders) {
        addLine(joinPath(path, name), name, static_cast<int>(levels.size()), false);
    }
    const bool changed = path != folder_;
    folder_ = path;
    if (changed) {
        Q_EMIT folderChanged();
    }
    return {};
}

void DirectoryListBox::addLine(const std::string& path, const std::string& name, int level,
                               bool onPath) {
    const QString indent(static_cast<qsizetype>(level) * 2, QLatin1Char(' '));
    auto* item = new QListWidgetItem(indent + nameText(name), this);
    item->setIcon(style()->standardIcon(onPath ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon));
    item->setData(kPathRole, QByteArray::fromStdString(path));
}

void DirectoryListBox::requestLine(QListWidgetItem* item) {
    if (item != nullptr) {
        Q_EMIT folderRequested(item->data(kPathRole).toByteArray().toStdString());
    }
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestLine(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Only the left button's double-click opens a line; another button's is a second press.
void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QListWidget::mouseDoubleClickEvent(event);
    } else {
        mousePressEvent(event);
    }
}

}  // namespace plovik
