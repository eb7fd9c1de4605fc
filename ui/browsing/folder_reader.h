#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "ui/browsing/browsed_folder.h"
#include "ui/common/answer_home.h"

namespace plovik {

// Reads the folders the browser is to show, each on a worker of its own, so that a folder on a
// share that stops answering holds up only its own answer. Only the latest request is answered:
// an earlier one's answer that comes later is dropped, so it never overwrites a newer choice.
class FolderReader : public QObject {
  public:
    // `folder` as asked for, and what its read gave.
    using Answer = std::function<void(const std::string& folder, Result<BrowsedFolder> read)>;

    // `answered` is called on the window's thread.
    FolderReader(QObject* parent, Answer answered);

    void request(const std::string& folder);

  private:
    Answer answered_;
    AnswerHome home_{*this};
};

}  // namespace plovik
