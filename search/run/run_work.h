#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_tree_listing.h"
#include "platform/open_folder.h"
#include "search/candidates/candidate_feed.h"
#include "search/judging/judging_pool.h"
#include "search/library/run_library.h"
#include "search/report/search_sink.h"
#include "search/request/search_request.h"
#include "search/run/run_control.h"

namespace plovik {

class FolderDataFiles;

// What a run's thread does: it lists the candidates when the request asks for a listing, judges
// them in a pool of threads and takes the verdicts in the order of the candidates. It lets go of
// its threads before the end is told (letGo); a thread that the file system holds up is not
// waited for, and what it uses (the pool, the listing, the open folder, the run's library) goes
// only with RunWork.
class RunWork {
  public:
    RunWork(SearchRequest request, SearchSink& sink, RunControl& control);
    ~RunWork();

    RunWork(const RunWork&) = delete;
    RunWork& operator=(const RunWork&) = delete;

    RunEnd run();
    // Writes what the run read into the library, once its end is told: the end need not wait.
    // Judges that letGo did not wait for are given a second to hand over what they read.
    void keepWhatWasRead(const RunEnd& end);
    // Lets go of the run's threads, each judge handing what it read to the library as it ends;
    // one that the system holds up inside a call is waited for no longer than a moment.
    void letGo();

  private:
    // What to do with a verdict at its turn: an error ends the run there.
    using VerdictHandler =
        std::function<std::optional<IoError>(JudgedCandidate judged, const SearchTerms& terms)>;

    RunEnd searchNames(const std::vector<std::string>& names, bool lookUpFirst);
    RunEnd searchFolderAsListed();
    RunEnd searchTree(bool counted);
    RunEnd searchTreeAsListed();
    std::vector<std::string> listTree();
    RunEnd tellEvery(CandidateFeed& feed);
    RunEnd takeVerdicts(CandidateFeed& feed, bool lookUpFirst, std::optional<std::size_t> count,
                        const VerdictHandler& handle);
    std::optional<IoError> tellAtItsTurn(JudgedCandidate judged, const SearchTerms& terms);
    std::optional<IoError> tellEveryWithValues(const JudgedCandidate& judged,
                                               const SearchTerms& terms);
    RunLibrary* openLibrary();
    WatchedFolder* watchFolder(const RunLibrary* library);

    template <typename Feed, typename... Arguments>
    Feed& makeFeed(Arguments&&... arguments) {
        auto feed = std::make_unique<Feed>(std::forward<Arguments>(arguments)...);
        Feed& made = *feed;
        feed_ = std::move(feed);
        return made;
    }

    SearchRequest request_;
    SearchSink& sink_;
    RunControl& control_;
    SearchTerms terms_;  // as read at the start, then at the last turn
    const VerdictHandler tellAtItsTurn_;
    const VerdictHandler tellEveryWithValues_;
    // In the order they are let go, last first: the pool's threads use the others.
    std::unique_ptr<FolderTreeListing> listing_;
    std::vector<std::string> treeFiles_;  // a counted tree's, as listed
    std::optional<OpenFolder> folder_;
    std::optional<RunLibrary> library_;
    std::shared_ptr<WatchedFolder> watched_;
    std::unique_ptr<CandidateFeed> feed_;
    std::optional<JudgingPool> pool_;
};

}  // namespace plovik
