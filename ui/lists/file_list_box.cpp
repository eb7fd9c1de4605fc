#include "ui/lists/file_list_box.h"

#include <utility>

#include "ui/common/name_text.h"

namespace plovik {

// The lines hold their texts alone, added at once; each name is kept once, beside them.
void FileListBox::show(const std::string& folder, std::vector<std::string> names) {
    folder_ = folder;
    names_ = std::move(names);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names_.size()));
    for (const std::string& name : names_) {
        shown.append(nameText(name));
    }
    clear();
    addItems(shown);
}

}  // namespace plovik
