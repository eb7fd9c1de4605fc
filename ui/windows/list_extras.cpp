/*
 * Builds the row-to-file lookups for the result list and the file list, then gives each list
 * header tooltips, a name transfer and a context menu that all share that lookup.
 */
#include "ui/windows/list_extras.h"

#include "ui/lists/file_list_box.h"
#include "ui/lists/header_tool_tips.h"
#include "ui/lists/name_items.h"
#include "ui/lists/name_list_transfer.h"
#include "ui/window_search/result_search.h"
#include "ui/window_search/window_search.h"

namespace plovik {
namespace {

void addExtras(QListWidget& list, const ListedFileAt& fileAt, const WindowSearch& run,
               const ListMenuActions& actions) {
    // The library is fetched on each call, so `run` must outlive the tooltips.
    new HeaderToolTips(list, fileAt, [&run] { return run.library(); });
    // Made before the menu, which is handed this transfer.
    const auto* transfer = new NameListTransfer(list, fileAt);
    new ListContextMenu(list, fileAt, *transfer, actions);
}

}  // namespace

ListedFileAt resultFileAt(const QListWidget& results, const WindowSearch& run) {
    // Both lists are captured by reference, so they must outlive the returned lookup.
    return [&results, &run](int row) {
        // The row must name an existing item, since the pointer is dereferenced unchecked.
        const QListWidgetItem& item = *results.item(row);
        return ListedFile{run.searchDir(), itemName(results, row), searchedKey(item),
                          searchedFields(item)};
    };
}

void addListExtras(QListWidget& results, FileListBox& files, const WindowSearch& run,
                   const ListMenuActions& resultActions, const ListMenuActions& fileActions) {
    addExtras(results, resultFileAt(results, run), run, resultActions);

    const ListedFileAt fileAt = [&files](int row) {
        return ListedFile{files.folder(), files.name(row), std::string(), FieldSet().set()};
    };
    addExtras(files, fileAt, run, fileActions);
}

}  // namespace plovik
