#pragma once

#include "ui/lists/list_context_menu.h"
#include "ui/lists/listed_file.h"

class QListWidget;

namespace plovik {

class FileListBox;
class WindowSearch;

// The file of a line of the result list, as `run` read it.
ListedFileAt resultFileAt(const QListWidget& results, const WindowSearch& run);

// Header-field tooltips, copy, drag and the context menu on the main window's result list and
// file list. A result is the file of `run`'s folder, as that run read it; a file-list line the
// file of the list's folder, with every field and no key. A tooltip takes the values kept in the
// header library that `run` uses, where it keeps them. The menus carry out the window's
// `resultActions` and `fileActions`.
void addListExtras(QListWidget& results, FileListBox& files, const WindowSearch& run,
                   const ListMenuActions& resultActions, const ListMenuActions& fileActions);

}  // namespace plovik
