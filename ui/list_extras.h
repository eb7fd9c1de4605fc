#pragma once

class QListWidget;

namespace plovik {

class FileListBox;
class SearchRun;

// Header-field tooltips, copy and drag on the main window's result list and file list. A result
// is the file of `run`'s folder, as that run read it; a file-list line the file of the list's
// folder, with every field and no key.
void addListExtras(QListWidget& results, FileListBox& files, const SearchRun& run);

}  // namespace plovik
