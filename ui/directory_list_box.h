#pragma once

#include <QListView>
#include <string>

#include "platform/result.h"

namespace plovik {

class FolderLines;

// The folder list: the current folder's path from the root down, one indented line per level,
// then its subfolders one level deeper. A double-click or Enter on a line asks for that folder.
class DirectoryListBox : public QListView {
    Q_OBJECT

  public:
    explicit DirectoryListBox(QWidget* parent);

    const std::string& folder() const { return folder_; }

    // Shows `folder`, announcing the change when it is another folder than the one shown. A
    // folder that cannot be entered leaves the list as it was and gives the reason.
    [[nodiscard]] Result<void> setFolder(const std::string& folder);

    int count() const;
    // Makes line `row` the one that Enter opens.
    void setCurrentRow(int row);

  Q_SIGNALS:
    void folderChanged();
    void folderRequested(const std::string& folder);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void requestLine(const QModelIndex& line);

    FolderLines* lines_;
    std::string folder_;
};

}  // namespace plovik
