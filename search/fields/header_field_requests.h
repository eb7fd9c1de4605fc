#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/worker_answers.h"
#include "search/request/header_field.h"

namespace plovik {

class HeaderLibrary;
struct HeaderFieldListing;

// Header field listings for a window that never waits: each is read on a worker of its own, and
// only the newest request is answered. A worker that a file system holds up is let go, and its
// answer, when it comes, is dropped; so is any answer once this object is gone.
class HeaderFieldRequests {
  public:
    // Hands `call` to the owner's thread, to be run there later (a queued call).
    using SendHome = WorkerAnswers::SendHome;
    // Called on the owner's thread with the listing asked for last.
    using Answered = std::function<void(const HeaderFieldListing& listing)>;

    // What listHeaderFields reads, and where values may be kept.
    struct Request {
        std::string folder;
        std::string name;
        std::optional<std::string> key;
        FieldSet fields;
        std::shared_ptr<const HeaderLibrary> library;
    };

    explicit HeaderFieldRequests(SendHome sendHome) : answers_(std::move(sendHome)) {}

    // Drops the request before. A failure (no memory, no thread to be had) is answered as a
    // listing that says why.
    void ask(Request request, const Answered& answered);
    // Drops the request pending, if any.
    void drop();

  private:
    WorkerAnswers answers_;
};

}  // namespace plovik
