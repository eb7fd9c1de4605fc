/*
 * Each request takes the next number and starts a worker that browses the folder. The worker posts
 * its result back through the shared door, and answer passes on only a result whose number is
 * still the latest. The destructor closes the door that the threads still hold.
 */
#include "ui/folder_reader.h"

#include <exception>
#include <utility>

#include "platform/io_error.h"
#include "ui/reply_door.h"

namespace plovik {

FolderReader::FolderReader(QObject* parent, Answer answered)
    : QObject(parent), answered_(std::move(answered)), door_(std::make_shared<ReplyDoor>(*this)) {}

FolderReader::~FolderReader() {
    door_->close();
}

// The thread holds the door and its own copy of the folder's name, never this object.
void FolderReader::request(const std::string& folder) {
    // The pre-increment makes the first request number 1.
    const std::uint64_t request = ++latest_;
    auto reply = [this, door = door_, request, folder](Result<BrowsedFolder> read) {
        door->post([this, request, folder, read = std::move(read)]() mutable {
            answer(request, folder, std::move(read));
        });
    };
    // Assigning here replaces the worker of the previous request.
    reading_ =
        WorkerThread([reply, folder] { reply(browseFolder(folder)); },
                     [reply](const std::exception_ptr& failure) { reply(ioErrorOf(failure)); });
    // If no thread could start, the errno failure is still sent through the door, like any other
    // reply.
    if (!reading_.started()) {
        reply(ioErrorFromErrno(reading_.startError().value()));
    }
}

void FolderReader::answer(std::uint64_t request, const std::string& folder,
                          Result<BrowsedFolder> read) {
    // For example, after requests 1 and 2, a late answer to 1 finds latest_ at 2 and is dropped.
    if (request == latest_) {
        answered_(folder, std::move(read));
    }
}

}  // namespace plovik
