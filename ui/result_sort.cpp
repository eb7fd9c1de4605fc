/*
 * Sorts the result lines by one column on a worker thread and answers on the sorter's thread.
 * sortedOrder stable-sorts line indexes by Japanese collation keys in numeric mode, with empty
 * texts last; each sort gets a request number, and answer passes on only the one still pending, so
 * a later sort or drop() silences earlier ones. The shared Mailbox lets a finishing thread find
 * the sorter, or nothing once it is destroyed.
 */
#include "ui/result_sort.h"

#include <QCollator>
#include <QLocale>
#include <QMetaObject>
#include <algorithm>
#include <mutex>
#include <numeric>

#include "ui/result_values.h"

namespace plovik {

// Where the sorting thread leaves its answer: the sorter, until it goes.
struct ResultSorter::Mailbox {
    std::mutex mutex;
    ResultSorter* sorter = nullptr;
};

std::vector<int> sortedOrder(const SortedColumn& column, bool descending) {
    // A column with a field sorts by the lines' kept values, one without by their names; the count
    // comes from whichever is used.
    const std::size_t count = column.field ? column.values.size() : column.names.size();
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    std::vector<bool> empty(count);
    for (std::size_t line = 0; line < count; ++line) {
        const QString text =
            column.field ? valueText(column.values[line], *column.field) : column.names[line];
        empty[line] = text.isEmpty();
        keys.push_back(collator.sortKey(text));
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto first = static_cast<std::size_t>(a);
        const auto second = static_cast<std::size_t>(b);
        if (empty[first] || empty[second]) {
            // Empty texts stay at the end in both directions: for A, "" and B sorted descending,
            // the order is B, A, "".
            return !empty[first] && empty[second];
        }
        const int compared = keys[first].compare(keys[second]);
        return descending ? compared > 0 : compared < 0;
    });
    return order;
}

ResultSorter::ResultSorter(Sorted sorted)
    : sorted_(std::move(sorted)), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->sorter = this;
}

// A sort still going on ends by itself, holding only its own copies.
ResultSorter::~ResultSorter() {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->sorter = nullptr;
}

// A thread that cannot be made, or a sort that fails, leaves the lines in their own order.
void ResultSorter::sort(SortedColumn column, bool descending) {
    // Zero is skipped when the counter wraps, since a pending_ of 0 means no sort is awaited.
    const unsigned request = ++lastRequest_ == 0 ? ++lastRequest_ : lastRequest_;
    pending_ = request;
    const auto post = [mailbox = mailbox_, request](std::vector<int> order) {
        const std::lock_guard lock(mailbox->mutex);
        if (ResultSorter* sorter = mailbox->sorter) {
            QMetaObject::invokeMethod(
                sorter,
                [sorter, request, order = std::move(order)]() mutable {
                    sorter->answer(request, std::move(order));
                },
                Qt::QueuedConnection);
        }
    };
    // The thread works on its own copies of the column and the mailbox pointer; a failure posts an
    // empty order.
    worker_ = WorkerThread(
        [post, column = std::move(column), descending] { post(sortedOrder(column, descending)); },
        [post](const std::exception_ptr& /*failure*/) { post({}); });
    if (!worker_.started()) {
        pending_ = 0;
        sorted_({});
    }
}

void ResultSorter::drop() {
    pending_ = 0;
}

void ResultSorter::answer(unsigned request, std::vector<int> order) {
    if (request != pending_) {
        return;
    }
    pending_ = 0;
    sorted_(std::move(order));
}

}  // namespace plovik
