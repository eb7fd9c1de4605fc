#include "ui/browsing/folder_reader.h"

#include <utility>

#include "platform/io_error.h"

namespace plovik {

FolderReader::FolderReader(QObject* parent, Answer answered)
    : QObject(parent), answered_(std::move(answered)) {}

// The work holds its own copy of the folder's name; only the answer, on the window's thread,
// comes back to this object.
void FolderReader::request(const std::string& folder) {
    const std::uint64_t request = ++latest_;
    home_.runThenAnswer(
        [this, request, folder]() -> std::function<void()> {
            return [this, request, folder, read = browseFolder(folder)]() mutable {
                answer(request, folder, std::move(read));
            };
        },
        [this, request, folder](int errorNumber) {
            answer(request, folder, ioErrorFromErrno(errorNumber));
        });
}

void FolderReader::answer(std::uint64_t request, const std::string& folder,
                          Result<BrowsedFolder> read) {
    if (request == latest_) {
        answered_(folder, std::move(read));
    }
}

}  // namespace plovik
