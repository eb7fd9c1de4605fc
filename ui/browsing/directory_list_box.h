#pragma once

#include <QListView>
#include <QTimer>
#include <string>
#include <vector>

namespace plovik {

class FolderLines;

// The folder list: the current folder's path from the root down, one indented line per level,
// then its subfolders one level deeper. A double-click or Enter on a line asks for that folder.
class DirectoryListBox : public QListView {
    Q_OBJECT

  public:
    // The list stands at `folder` (plain and absolute) until it shows another one; its lines
    // come when a folder's subfolders are shown.
    DirectoryListBox(QWidget* parent, std::string folder);

    const std::string& folder() const { return folder_; }
    // Whether any folder's lines have been shown.
    bool showsLines() const { return shown_; }

    // Shows the plain, absolute `folder` with its subfolders, announcing the change when it is
    // another folder than the one the list stood at.
    void show(const std::string& folder, std::vector<std::string> subfolders);
    // From a request for a folder until its answer. The list says that it waits by its cursor,
    // once the wait has gone on for a few frames: a folder that answers at once shows none.
    void setWaiting(bool waiting);
    bool isWaiting() const { return waiting_; }

    int count() const;
    // Makes line `row` the one that Enter opens.
    void setCurrentRow(int row);

  Q_SIGNALS:
    void folderChanged();
    void waitEnded();
    void folderRequested(const std::string& folder);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void requestLine(const QModelIndex& line);

    FolderLines* lines_;
    std::string folder_;
    bool shown_ = false;
    bool waiting_ = false;
    QTimer waitShows_;
};

}  // namespace plovik
