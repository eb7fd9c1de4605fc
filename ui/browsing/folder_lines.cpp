/*
 * Serves the folder list's lines from two lists: the path levels first, then the subfolders. A row
 * below levels_.size() lies on the path, and every later row is a subfolder. data builds text and
 * icons per request, and path maps a row back to its folder.
 */
#include "ui/browsing/folder_lines.h"

#include <utility>

#include "platform/path.h"
#include "ui/common/name_text.h"

namespace plovik {
namespace {

std::string lastName(const std::string& path) {
    // "/a/b" gives "b"; the root has no last name, so it stands as "/".
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

QString lineText(const std::string& name, std::size_t level) {
    // Two spaces per level, so with three path lines each subfolder is indented six spaces.
    return QString(static_cast<qsizetype>(level) * 2, QLatin1Char(' ')) + nameText(name);
}

}  // namespace

FolderLines::FolderLines(QIcon openIcon, QIcon closedIcon, QObject* parent)
    : QAbstractListModel(parent),
      openIcon_(std::move(openIcon)),
      closedIcon_(std::move(closedIcon)) {}

void FolderLines::show(std::vector<std::string> levels, std::vector<std::string> subfolders) {
    // A full reset, because both lists change at once and the row count differs.
    beginResetModel();
    levels_ = std::move(levels);
    subfolders_ = std::move(subfolders);
    endResetModel();
}

std::string FolderLines::path(int row) const {
    const auto line = static_cast<std::size_t>(row);
    // A subfolder row joins the last level, which is the folder shown, with its name; with levels
    // {"/", "/a"}, row 3 gives joinPath("/a", subfolders_[1]).
    return line < levels_.size() ? levels_[line]
                                 : joinPath(levels_.back(), subfolders_[line - levels_.size()]);
}

int FolderLines::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(levels_.size() + subfolders_.size());
}

QVariant FolderLines::data(const QModelIndex& index, int role) const {
    const auto line = static_cast<std::size_t>(index.row());
    const bool onPath = line < levels_.size();
    if (role == Qt::DisplayRole) {
        // Path line i is indented i steps, and every subfolder sits one step past the last path
        // line, at levels_.size().
        return onPath ? lineText(lastName(levels_[line]), line)
                      : lineText(subfolders_[line - levels_.size()], levels_.size());
    }
    if (role == Qt::DecorationRole) {
        return onPath ? openIcon_ : closedIcon_;
    }
    return {};
}

}  // namespace plovik
