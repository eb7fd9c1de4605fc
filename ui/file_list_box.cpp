#include "ui/file_list_box.h"

#include "search/folder_file_list.h"
#include "ui/name_items.h"

namespace plovik {

void FileListBox::setFolder(const std::string& folder) {
    folder_ = folder;
    names_ = listFolderFiles(folder);
    clear();
    addNameItems(*this, names_);
}

}  // namespace plovik
