#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/worker_thread.h"
#include "search/request/header_field.h"

namespace plovik {

// One column's cells, line by line: the names, or the lines' kept values (see rememberValues)
// and the field to show of them.
struct SortedColumn {
    std::vector<QString> names;
    std::vector<QByteArray> values;
    std::optional<HeaderField> field;
};

// Orders a table's lines by one column as a Japanese reader expects: by the locale's collation,
// numbers as numbers ("2" before "10"), empty cells last, ties in the lines' own order. The sort
// keys are made and compared on a thread of its own, so that the window goes on answering over a
// long list; the answer comes back on the window's thread, and only the newest request's.
class ResultSorter : public QObject {
  public:
    // The lines in their sorted order; empty when the sort failed (no memory).
    using Sorted = std::function<void(std::vector<int> order)>;

    explicit ResultSorter(Sorted sorted);
    ~ResultSorter() override;

    ResultSorter(const ResultSorter&) = delete;
    ResultSorter& operator=(const ResultSorter&) = delete;

    void sort(SortedColumn column, bool descending);
    // The answer of the request going on, if any, is not given.
    void drop();
    bool isSorting() const { return pending_ != 0; }

  private:
    struct Mailbox;

    void answer(unsigned request, std::vector<int> order);

    Sorted sorted_;
    std::shared_ptr<Mailbox> mailbox_;
    WorkerThread worker_;
    unsigned lastRequest_ = 0;
    unsigned pending_ = 0;  // the request whose answer is awaited; 0 for none
};

// The order itself: the calling thread waits for it, its keys made on threads of their own.
std::vector<int> sortedOrder(const SortedColumn& column, bool descending);

}  // namespace plovik
