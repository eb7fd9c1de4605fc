/*
 * Turns one column's cells into an order of lines: sortedOrder makes the collation keys of the
 * lines in parts, one thread a part, then stable-sorts line numbers by them. ResultSorter runs
 * sortedOrder on a WorkerThread and posts the order back to its own thread through a shared
 * Mailbox. Each request gets a nonzero number, and answer passes on only the one still pending.
 */
#include "ui/lists/result_sort.h"

#include <QCollator>
#include <QLocale>
#include <QMetaObject>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <numeric>

#include "platform/thread_group.h"
#include "platform/usable_cores.h"
#include "ui/lists/result_values.h"

namespace plovik {

// Where the sorting thread leaves its answer: the sorter, until it goes.
struct ResultSorter::Mailbox {
    std::mutex mutex;
    ResultSorter* sorter = nullptr;
};

namespace {

QCollator japaneseCollator() {
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setNumericMode(true);
    return collator;
}

QString cellText(const SortedColumn& column, std::size_t line) {
    return column.field ? valueText(column.values[line], *column.field) : column.names[line];
}

// The keys of the lines from `first` up to `end`, with a collator of this thread's own.
std::vector<QCollatorSortKey> keysOf(const SortedColumn& column, std::size_t first, std::size_t end,
                                     std::vector<char>& empty) {
    const QCollator collator = japaneseCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(end - first);
    for (std::size_t line = first; line < end; ++line) {
        const QString text = cellText(column, line);
        empty[line] = static_cast<char>(text.isEmpty());
        keys.push_back(collator.sortKey(text));
    }
    return keys;
}

}  // namespace

// Making the keys is most of the work, and is shared among the cores.
std::vector<int> sortedOrder(const SortedColumn& column, bool descending) {
    const std::size_t count = column.field ? column.values.size() : column.names.size();
    // One part per 4096 lines, at least one and at most the usable cores: 10000 lines give 2
    // parts, 100 lines give 1.
    const std::size_t parts = std::clamp<std::size_t>(count / 4096, 1, usableCores());
    std::vector<std::vector<QCollatorSortKey>> partKeys(parts);
    // A char each rather than vector<bool>, so threads writing different lines never write the
    // same byte.
    std::vector<char> empty(count);
    ThreadGroup threads;
    const std::size_t started = threads.start(parts, [&](std::size_t part) {
        partKeys[part] = keysOf(column, count * part / parts, count * (part + 1) / parts, empty);
    });
    threads.join();
    if (threads.failure()) {
        std::rethrow_exception(threads.failure());
    }
    // Parts whose threads were not started get their keys here, on the calling thread.
    for (std::size_t part = started; part < parts; ++part) {
        partKeys[part] = keysOf(column, count * part / parts, count * (part + 1) / parts, empty);
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (std::vector<QCollatorSortKey>& part : partKeys) {
        std::move(part.begin(), part.end(), std::back_inserter(keys));
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto first = static_cast<std::size_t>(a);
        const auto second = static_cast<std::size_t>(b);
        // An empty cell sorts after a filled one in either direction; two empty cells are equal,
        // so they keep their order.
        if (empty[first] != 0 || empty[second] != 0) {
            return empty[first] == 0 && empty[second] != 0;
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
    // Skips 0 when the count wraps, as a pending_ of 0 means none.
    const unsigned request = ++lastRequest_ == 0 ? ++lastRequest_ : lastRequest_;
    pending_ = request;
    // The post holds the mailbox, not the sorter: after the destructor it finds nullptr and posts
    // nothing, and the lock keeps the destructor out between the check and the post.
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
    worker_ = WorkerThread(
        [post, column = std::move(column), descending] { post(sortedOrder(column, descending)); },
        [post](const std::exception_ptr& /*failure*/) { post({}); });
    if (!worker_.started()) {
        // Without a thread the empty answer is given at once and nothing stays pending.
        pending_ = 0;
        sorted_({});
    }
}

void ResultSorter::drop() {
    pending_ = 0;
}

void ResultSorter::answer(unsigned request, std::vector<int> order) {
    // A dropped request, or one overtaken by a newer sort, no longer matches and its order is
    // discarded.
    if (request != pending_) {
        return;
    }
    pending_ = 0;
    sorted_(std::move(order));
}

}  // namespace plovik
