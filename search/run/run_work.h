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
// them in a pool of threads and takes the verdicts in the order of the candidates. What it holds
// (the pool, the listing, the open folder, the run's library) it lets go only when it is
// destroyed, after the end is told, since a thread that the file system holds up would make
// letting go wait.
class RunWork {
  public:
    RunWork(SearchRequest request, SearchSink& sink, RunControl& control);
    ~RunWork();

    RunWork(const RunWork&) = delete;
    RunWork& operator=(const RunWork&) = delete;

    RunEnd run();
    // Writes what the run read into the library, once its end is told: the end need not wait.
    void keepWhatWasRead(const RunEnd& end);
    // Lets go of what the run holds, so that the end is told with nothing left behind, unless a
    // thread that the system holds up makes that wait: the rest then goes with RunWork.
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
    std::unique_ptr<CandidateFeed> feed_;
    std::optional<JudgingPool> pool_;
};

}  // namespace plovik
