#pragma once

#include <memory>

#include "platform/worker_thread.h"
#include "search/report/search_sink.h"
#include "search/request/search_request.h"

namespace plovik {

class RunControl;

// Searches the candidates of a request for files whose enabled header fields contain the key, on
// a thread of its own: a run is started, and tells its sink what it does as it goes.
class SearchRun {
  public:
    SearchRun() = default;
    // Asks a run in progress to stop; it ends on its own thread, which is not waited for. A run
    // that has told its end is given a moment to keep what it read (see HeaderLibrary).
    ~SearchRun();

    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // Starts a run of `request` and returns at once; refused (false) until the last run tells its
    // end. The run tells `sink` what it does, from its own thread. A file that cannot be
    // opened or read ends it with that error, at the file's turn, after the hits before it; a
    // failure of the run itself (no memory) ends it with an error too. Once it has told its end
    // it lets go of its threads and files, so that a thread that the file system holds up (a
    // network share that stops answering) holds up neither the next run nor the program's exit.
    bool start(SearchRequest request, const std::shared_ptr<SearchSink>& sink);

    // From any thread. Takes effect before the next candidate; the files being judged ahead are
    // let go at once, and so is a wait for a folder's listing.
    void requestStop();

    // From the start until the run tells its end.
    bool isRunning() const;

    // Blocks until the run has told its end and let go of its threads and files: for a program
    // without a window.
    void waitUntilEnded();

  private:
    std::shared_ptr<RunControl> control_;  // of the last run
    WorkerThread thread_;                  // of the last run
};

}  // namespace plovik
