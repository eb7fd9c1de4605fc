#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "search/candidate_feed.h"
#include "search/header_field.h"
#include "search/judging_options.h"
#include "search/matched_value.h"
#include "search/search_terms.h"

namespace plovik {

// What a run searches: names looked up in `folder`, in the order they are searched.
struct SearchCandidates {
    std::string folder;
    std::vector<std::string> names;
    // The names are the folder's plain files as a listing of it gave them: each is then opened
    // without asking for it first, which would cost as much as the open. What it opens, without
    // waiting, is still read only when it is a plain file, so a name that has become a FIFO or a
    // device since is passed over unread. Names from elsewhere are asked for first, and what is
    // no plain file is never opened.
    bool listedFromTheFolder = false;
    // In place of `names`: the folder's data files, which the run lists while it judges them and
    // reports once all are judged, in the file list's order. A large folder's listing and its
    // sort then keep no thread waiting. For a program whose key and fields stay as they are and
    // which is not stopped: what a stopped run found is not told.
    bool listedAsJudged = false;
    // In place of `names`: the candidates as the feed gives them, judged while later ones are
    // still being found, each told at its turn. For a program that shows no progress, since
    // their count is known only at the end.
    CandidateFeed* feed = nullptr;
};

// The run waiting for the verdict on its next candidate, which other threads are judging.
class VerdictWait {
  public:
    virtual ~VerdictWait() = default;

    // True once the verdict is there, or the run is stopped.
    virtual bool over() = 0;
    // Blocks the calling thread until `over()`.
    virtual void block() = 0;
};

// The program around a search run, as the run sees it: it gives the candidates, the key and the
// fields, and is told of every hit. The main window is one observer, plovik-find another, a test
// a third; the hooks with empty bodies are for those that show the run as it goes.
class SearchObserver {
  public:
    virtual ~SearchObserver() = default;

    // Taken once, after `runStarted`.
    virtual SearchCandidates takeCandidates() = 0;

    // Read at the start and at each candidate's turn: Shift-JIS bytes, "" for an empty search
    // box, empty when the key holds a character that Shift-JIS cannot represent.
    virtual std::optional<std::string> searchKey() = 0;

    // Read at each candidate's turn.
    virtual FieldSet enabledFields() = 0;

    // The key and the fields of one moment, read at each candidate's turn. An observer whose
    // turns are taken apart gives both from one snapshot, so that no file is judged by a key
    // and fields that were never on screen together.
    virtual SearchTerms searchTerms() { return {searchKey(), enabledFields()}; }

    // A candidate that matched, in the order of the candidates, with the terms its file was
    // judged by and, when asked for, the value that decided it.
    virtual void found(const std::string& name, const SearchTerms& terms,
                       const std::optional<MatchedValue>& match) = 0;

    // Lets the user interface handle what is pending: repaint, a stop, an edit of the key. Called
    // once at the start and, unless the turns are taken apart, before each candidate's turn; an
    // observer may let the events run at the display's pace rather than every time.
    virtual void processEvents() {}

    // Whether the candidates' turns are taken on a thread of their own, while the run's thread
    // stays in `waitForTurns`: a window then answers input at any moment, and its thread does no
    // work for each file. `searchTerms`, `progress`, `found` and `waitForVerdict` are then
    // called on the turns' thread.
    virtual bool takesTurnsApart() const { return false; }

    // With the turns taken apart: what the run's thread does until `over` is set, when `wakeUp`
    // is called. The run then waits for the turns' thread to end; by default it only does that.
    virtual void waitForTurns(const std::atomic<bool>& over) { static_cast<void>(over); }

    // A run has started, before its candidates are taken; it has ended, also with an error.
    virtual void runStarted() {}
    virtual void runEnded() {}

    // Told at the turn of the candidate at `index` of `count`, before the stop is looked at.
    virtual void progress(std::size_t index, std::size_t count) {
        static_cast<void>(index);
        static_cast<void>(count);
    }

    // How the run judges its files; by default each in turn, on the run's own thread.
    virtual JudgingOptions judging() const { return {}; }

    // Waits for the verdict on the next candidate, blocking the thread.
    virtual void waitForVerdict(VerdictWait& wait) { wait.block(); }

    // Called from the turns' thread once they are over.
    virtual void wakeUp() {}
};

}  // namespace plovik
