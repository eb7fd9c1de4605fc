#include "ui/file_list_box.h"

#include "search/folder_file_list.h"
#include "ui/name_items.h"

namespace plovik {

void FileListBox::setFolder(const std::string& folder) {
    folder_ = folder;
    clear();
    addNameItems(*this, listFolderFiles(folder));
}

std::vector<std::string> FileListBox::names() const {
    return itemNames(*this);
}

}  // namespace plovik
