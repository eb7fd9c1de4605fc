#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace plovik {

// The file list: the data files of one folder, bare names in the order a search takes them.
// The folder is read when it is chosen and not again until the next folder.
class FileListBox : public QListWidget {
  public:
    explicit FileListBox(QWidget* parent) : QListWidget(parent) {}

    // `names`: the data files of `folder`, in the order a search takes them.
    void show(const std::string& folder, std::vector<std::string> names);
    const std::string& folder() const { return folder_; }

    // The names as listed, kept beside the lines: a run takes them all at its start.
    const std::vector<std::string>& names() const { return names_; }
    // The name that line `row` shows, as the file system spells it.
    const std::string& name(int row) const { return names_[static_cast<std::size_t>(row)]; }

  private:
    std::string folder_;
    std::vector<std::string> names_;
};

}  // namespace plovik
