/*
 * Keeps earlier result lists for going back. capture copies each line's name, search and values in
 * row order; keep stores the list, skipping its first call and dropping the oldest at the limit;
 * restore rebuilds the rows and puts the per-line data back by index.
 */
#include "ui/window_search/result_history.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <utility>

#include "ui/lists/name_items.h"
#include "ui/lists/result_values.h"
#include "ui/window_search/result_search.h"

namespace plovik {

ResultHistory::KeptList ResultHistory::capture(const QListWidget& results,
                                               const std::string& searchDir) {
    KeptList kept{searchDir, itemNames(results), {}, {}};
    kept.searches.reserve(kept.names.size());
    kept.values.reserve(kept.names.size());
    for (int row = 0; row < results.count(); ++row) {
        const QListWidgetItem& item = *results.item(row);
        kept.searches.push_back({searchedKey(item), searchedFields(item)});
        kept.values.push_back(rememberedValues(item));
    }
    return kept;
}

void ResultHistory::keep(KeptList list) {
    // The first call only sets the flag, so the empty list from before any run is not kept.
    if (!std::exchange(afterFirstRun_, true)) {
        return;
    }
    if (lists_.size() == kMaxLists) {
        lists_.pop_front();
    }
    lists_.push_back(std::move(list));
}

// All lines go in at once, as a run's do; what they keep for the tooltip is not shown, so the
// views need not hear of it.
std::string ResultHistory::restore(QListWidget& results) {
    // Precondition: the history is not empty, or back() is undefined.
    KeptList kept = std::move(lists_.back());
    lists_.pop_back();
    results.clear();
    addNameItems(results, kept.names);
    // The model is blocked only after the rows are added, so views hear of the rows but not of the
    // per-line data.
    const QSignalBlocker quiet(results.model());
    for (std::size_t i = 0; i < kept.searches.size(); ++i) {
        QListWidgetItem& item = *results.item(static_cast<int>(i));
        rememberSearch(item, kept.searches[i].key, kept.searches[i].fields);
        rememberValues(item, kept.values[i]);
    }
    return std::move(kept.searchDir);
}

}  // namespace plovik
