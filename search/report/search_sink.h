#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/folder_tree_listing.h"
#include "platform/io_error.h"
#include "search/request/search_terms.h"
#include "search/values/first_values.h"
#include "search/values/matched_value.h"

namespace plovik {

// How a run ended: through all its candidates, at a stop request, or at an error.
struct RunEnd {
    bool stopped = false;
    // Of the file at whose turn the run ended, or of a failure of the run itself (no memory).
    std::optional<IoError> error;

    bool operator==(const RunEnd&) const = default;
};

// What a run tells the program around it, in this order: started; then, as they come, the
// listing's progress, the folders it could not list, each turn and the hits; last the end, after
// which it tells nothing more, all from the run's own thread. A run that could not begin tells
// only its end, and where no thread could be made for it, from the thread that started it. The
// sink decides how to show it; it never drives the run.
class SearchSink {
  public:
    virtual ~SearchSink() = default;

    virtual void started() {}

    // A tree is being listed: the data files found so far, whichever folder they are in.
    virtual void listing(std::size_t filesFound) { static_cast<void>(filesFound); }
    // A folder of the tree could not be listed; the run goes on without it.
    virtual void unlisted(const UnlistedFolder& folder) { static_cast<void>(folder); }

    // The turn of the candidate at `index` of `count`, before the stop is looked at.
    virtual void turn(std::size_t index, std::size_t count) {
        static_cast<void>(index);
        static_cast<void>(count);
    }

    // A candidate that matched, in the order of the candidates (of a folder's listing, in the file
    // list's order), with the terms its file was judged by and, when asked for, the value that
    // decided it.
    virtual void found(const std::string& name, const SearchTerms& terms,
                       const std::optional<MatchedValue>& match) = 0;
    // A hit as the run tells it, with its file's first values when the run was asked for them
    // (JudgingOptions::recordValues); a sink that shows none takes it as any other.
    virtual void foundWithValues(const std::string& name, const SearchTerms& terms,
                                 const std::optional<MatchedValue>& match,
                                 const FirstValues& values) {
        static_cast<void>(values);
        found(name, terms, match);
    }

    virtual void ended(const RunEnd& end) = 0;
};

}  // namespace plovik
