/*
 * Runs listHeaderFields on a worker through WorkerAnswers and hands the result to `answered`; a
 * failure to start the work becomes a listing that holds only its error.
 */
#include "search/fields/header_field_requests.h"

#include "platform/io_error.h"
#include "search/fields/header_field_listing.h"

namespace plovik {
namespace {

HeaderFieldListing listingOfFailure(IoError error) {
    HeaderFieldListing listing;
    listing.error = std::move(error);
    return listing;
}

}  // namespace

void HeaderFieldRequests::ask(Request request, const Answered& answered) {
    answers_.runThenAnswerNewest(
        [request = std::move(request), answered]() -> std::function<void()> {
            // The listing is built on the worker; the returned call only carries it to `answered`.
            return [answered, listing = listHeaderFields(request.folder, request.name, request.key,
                                                         request.fields, request.library.get())] {
                answered(listing);
            };
        },
        [answered](int errorNumber) { answered(listingOfFailure(ioErrorFromErrno(errorNumber))); });
}

void HeaderFieldRequests::drop() {
    answers_.dropNewest();
}

}  // namespace plovik
