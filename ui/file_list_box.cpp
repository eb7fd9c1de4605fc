#include "ui/file_list_box.h"

#include "search/folder_file_list.h"
#include "ui/name_text.h"

namespace plovik {

// The lines hold their texts alone, added at once; each name is kept once, beside them.
void FileListBox::setFolder(const std::string& folder) {
    folder_ = folder;
    names_ = listFolderFiles(folder);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names_.size()));
    for (const std::string& name : names_) {
        shown.append(nameText(name));
    }
    clear();
    addItems(shown);
}

}  // namespace plovik
