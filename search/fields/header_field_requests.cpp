#include "search/fields/header_field_requests.h"

#include <mutex>
#include <utility>

#include "platform/io_error.h"

namespace plovik {
namespace {

HeaderFieldListing listingOfFailure(IoError error) {
    HeaderFieldListing listing;
    listing.error = std::move(error);
    return listing;
}

}  // namespace

// Shared by the owner and its workers, so that a worker let go of still has it. A worker sends
// its answer home with the lock held, so none is sent once the owner has closed it; the owner's
// thread checks the number again when the answer comes, since a newer request may come between.
struct HeaderFieldRequests::Mailbox {
    explicit Mailbox(SendHome send) : sendHome(std::move(send)) {}

    // The call sent holds the mailbox: it may come after the owner has gone.
    static void send(const std::shared_ptr<Mailbox>& mailbox, std::uint64_t number,
                     Answered answered, HeaderFieldListing listing) {
        const std::lock_guard lock(mailbox->mutex);
        if (!mailbox->open || number != mailbox->newest) {
            return;
        }
        mailbox->sendHome(
            [mailbox, number, answered = std::move(answered), listing = std::move(listing)] {
                if (mailbox->isNewest(number)) {
                    answered(listing);
                }
            });
    }

    bool isNewest(std::uint64_t number) {
        const std::lock_guard lock(mutex);
        return open && number == newest;
    }

    std::uint64_t next() {
        const std::lock_guard lock(mutex);
        return ++newest;
    }

    void close() {
        const std::lock_guard lock(mutex);
        open = false;
    }

    std::mutex mutex;
    SendHome sendHome;
    std::uint64_t newest = 0;
    bool open = true;
};

HeaderFieldRequests::HeaderFieldRequests(SendHome sendHome)
    : mailbox_(std::make_shared<Mailbox>(std::move(sendHome))) {}

HeaderFieldRequests::~HeaderFieldRequests() {
    mailbox_->close();
}

void HeaderFieldRequests::ask(Request request, Answered answered) {
    const std::uint64_t number = mailbox_->next();
    WorkerThread worker(
        [mailbox = mailbox_, number, request = std::move(request), answered] {
            Mailbox::send(mailbox, number, answered,
                          listHeaderFields(request.folder, request.name, request.key,
                                           request.fields, request.library.get()));
        },
        [mailbox = mailbox_, number, answered](const std::exception_ptr& failure) {
            Mailbox::send(mailbox, number, answered, listingOfFailure(ioErrorOf(failure)));
        });
    if (!worker.started()) {
        Mailbox::send(mailbox_, number, std::move(answered),
                      listingOfFailure(ioErrorFromErrno(worker.startError().value())));
    }
    worker_ = std::move(worker);
}

void HeaderFieldRequests::drop() {
    mailbox_->next();
}

}  // namespace plovik
