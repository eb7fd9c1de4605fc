#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <string>
#include <vector>

namespace plovik {

// The folder list's lines: a folder's path from the root down, one line per level, each indented
// one step further and shown open, then the folder's subfolders one level deeper, shown closed.
// A line's text is made when a view asks for it, so a folder of a hundred thousand subfolders
// costs little more than their names.
class FolderLines : public QAbstractListModel {
  public:
    FolderLines(QIcon openIcon, QIcon closedIcon, QObject* parent);

    // `levels`: the folders from the root down to the one whose `subfolders` follow.
    void show(std::vector<std::string> levels, std::vector<std::string> subfolders);
    int pathLines() const { return static_cast<int>(levels_.size()); }
    // The folder that line `row` stands for.
    std::string path(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<std::string> levels_;
    std::vector<std::string> subfolders_;
    QIcon openIcon_;
    QIcon closedIcon_;
};

}  // namespace plovik
