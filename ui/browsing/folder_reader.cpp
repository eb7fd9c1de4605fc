#include "ui/browsing/folder_reader.h"

#include <utility>

#include "platform/io_error.h"

namespace plovik {

FolderReader::FolderReader(QObject* parent, Answer answered)
    : QObject(parent), answered_(std::move(answered)) {}

// The work holds its own copy of the folder's name; only the answer, on the window's thread,
// comes back to this object.
void FolderReader::request(const std::string& folder) {
    home_.runThenAnswerNewest(
        [this, folder]() -> std::function<void()> {
            return [this, folder, read = browseFolder(folder)]() mutable {
                answered_(folder, std::move(read));
            };
        },
        [this, folder](int errorNumber) { answered_(folder, ioErrorFromErrno(errorNumber)); });
}

}  // namespace plovik
