#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/worker_thread.h"
#include "ui/browsed_folder.h"

namespace plovik {

class ReplyDoor;

// Reads the folders the browser is to show, each on a thread of its own, so that a folder on a
// share that stops answering holds up only its own answer. Only the latest request is answered:
// an earlier one's answer that comes later is dropped, so it never overwrites a newer choice.
class FolderReader : public QObject {
  public:
    // `folder` as asked for, and what its read gave.
    using Answer = std::function<void(const std::string& folder, Result<BrowsedFolder> read)>;

    // `answered` is called on the window's thread.
    FolderReader(QObject* parent, Answer answered);
    ~FolderReader() override;

    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    void request(const std::string& folder);

  private:
    void answer(std::uint64_t request, const std::string& folder, Result<BrowsedFolder> read);

    Answer answered_;
    std::shared_ptr<ReplyDoor> door_;
    WorkerThread reading_;  // of the latest request; the earlier ones were let go
    std::uint64_t latest_ = 0;
};

}  // namespace plovik
