#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "ui/common/answer_home.h"
#include "ui/lists/listed_file.h"

class QAction;
class QAbstractItemView;
class QMenu;
class QPoint;

namespace plovik {

class NameListTransfer;

// The entries of a list's context menu that the window owning the list carries out.
struct ListMenuActions {
    std::function<void()> open;  // the launch, as a double-click does it
    // The result list's step back; a list without one has no such entry.
    std::function<void()> stepBack;
    std::function<bool()> canStepBack;
};

// The context menu of a list of files: open in the player, copy, copy the full path, open the
// file's folder in the desktop's file manager, and where given, step back. It opens at the pointer
// on a right-click, which selects the line under it first, and at the selected line for the menu
// key or Shift+F10. It pops up without holding up a search run that is going on.
class ListContextMenu : public QObject {
  public:
    ListContextMenu(QAbstractItemView& list, ListedFileAt fileAt, const NameListTransfer& transfer,
                    ListMenuActions actions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* addEntry(const QString& text, const char* name, std::function<void()> done);
    void popUpAtPointer(const QPoint& at);
    void popUpAtSelectedLine();
    void popUp(const QPoint& globalAt);
    void copyFullPath() const;
    void openFolder();
    void openCheckedFolder(const std::string& folder, int errorNumber) const;

    QAbstractItemView& list_;
    // Kept, as events reach the filter while the list is being destroyed.
    QWidget* viewport_;
    ListedFileAt fileAt_;
    ListMenuActions actions_;
    QMenu* menu_;
    QAction* copy_;
    QAction* copyFullPath_;
    QAction* openFolder_;
    QAction* stepBack_ = nullptr;
    AnswerHome answers_;
};

}  // namespace plovik
