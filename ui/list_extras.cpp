/*
 * Gives each of the two lists a tooltip helper and a transfer helper, each with a function that
 * maps a row to its file.
 */
#include "ui/list_extras.h"

#include "search/search_run.h"
#include "ui/file_list_box.h"
#include "ui/header_tool_tips.h"
#include "ui/name_items.h"
#include "ui/name_list_transfer.h"
#include "ui/result_search.h"

namespace plovik {

void addListExtras(QListWidget& results, FileListBox& files, const SearchRun& run) {
    // This captures by reference, so results and run must outlive these helpers.
    const ListedFileAt resultAt = [&results, &run](int row) {
        const QListWidgetItem& item = *results.item(row);
        return ListedFile{run.searchDir(), itemName(results, row), searchedKey(item),
                          searchedFields(item)};
    };
    // The QObject parent set in the constructor is the list, so the list owns these.
    new HeaderToolTips(results, resultAt);
    new NameListTransfer(results, resultAt);

    const ListedFileAt fileAt = [&files](int row) {
        // File-list lines carry an empty key and every field set.
        return ListedFile{files.folder(), itemName(files, row), std::string(), FieldSet().set()};
    };
    new HeaderToolTips(files, fileAt);
    new NameListTransfer(files, fileAt);
}

}  // namespace plovik
