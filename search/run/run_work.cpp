#include "search/run/run_work.h"

#include <chrono>
#include <type_traits>
#include <variant>

#include "search/candidates/folder_file_list.h"
#include "search/candidates/tree_file_list.h"
#include "search/library/kept_entry_trust.h"
#include "search/report/listed_findings.h"

namespace plovik {

RunWork::RunWork(SearchRequest request, SearchSink& sink, RunControl& control)
    : request_(std::move(request)),
      sink_(sink),
      control_(control),
      tellAtItsTurn_([this](JudgedCandidate judged, const SearchTerms& terms) {
          return tellAtItsTurn(std::move(judged), terms);
      }),
      tellEveryWithValues_([this](const JudgedCandidate& judged, const SearchTerms& terms) {
          return tellEveryWithValues(judged, terms);
      }) {}

// A stop must not reach what is being let go.
RunWork::~RunWork() {
    control_.reachNothing();
}

// A judging thread that is not inside a file ends at once when cancelled, once it has handed its
// last entries to the library; a thread held up inside a call to the system holds up the end for
// this long, no longer.
void RunWork::letGo() {
    constexpr std::chrono::milliseconds kWaitForThreads{50};
    control_.reachNothing();
    if (pool_ && !pool_->endsWithin(kWaitForThreads)) {
        return;
    }
    pool_.reset();
    if (listing_ && !listing_->endsWithin(kWaitForThreads)) {
        return;
    }
    listing_.reset();
}

RunEnd RunWork::run() {
    terms_ = request_.terms->read();
    return std::visit(
        [this](const auto& candidates) {
            using Kind = std::decay_t<decltype(candidates)>;
            if constexpr (std::is_same_v<Kind, ListedNames>) {
                return searchNames(candidates.names, false);
            } else if constexpr (std::is_same_v<Kind, GivenNames>) {
                return searchNames(candidates.names, true);
            } else if constexpr (std::is_same_v<Kind, FolderListing>) {
                return searchFolderAsListed();
            } else {
                return searchTree(candidates.counted);
            }
        },
        request_.candidates);
}

// An empty search box lists every candidate as it stands, without looking at any file; a key
// that Shift-JIS cannot hold is searched for, and matches nothing.
RunEnd RunWork::searchNames(const std::vector<std::string>& names, bool lookUpFirst) {
    auto& feed = makeFeed<NameListFeed>(names);
    if (terms_.key == std::string()) {
        return request_.judging.recordValues
                   ? takeVerdicts(feed, lookUpFirst, names.size(), tellEveryWithValues_)
                   : tellEvery(feed);
    }
    return takeVerdicts(feed, lookUpFirst, names.size(), tellAtItsTurn_);
}

// A folder that cannot be listed to its end has no files, as in the file list.
RunEnd RunWork::searchFolderAsListed() {
    const bool everyFile = terms_.key == std::string();
    if (everyFile && !request_.judging.recordValues) {
        const std::vector<std::string> names = listFolderFiles(request_.folder);
        NameListFeed feed(names);
        return tellEvery(feed);
    }
    auto& files = makeFeed<FolderDataFiles>(request_.folder);
    ListedFindings findings;
    RunEnd end =
        takeVerdicts(files, false, std::nullopt,
                     [&findings, everyFile](JudgedCandidate judged, const SearchTerms& /*terms*/) {
                         if (everyFile) {
                             judged.verdict.hit = true;
                             judged.verdict.error.reset();
                         }
                         findings.add(std::move(judged.name), std::move(judged.verdict));
                         return std::optional<IoError>();
                     });
    if (end.stopped || files.failed()) {
        return end;
    }
    return {.error = findings.report(sink_, terms_)};
}

// With an empty key, a stop keeps what was listed until then: it is told as it stands.
RunEnd RunWork::searchTree(bool counted) {
    if (!counted) {
        return searchTreeAsListed();
    }
    treeFiles_ = listTree();
    if (control_.stopRequested() && terms_.key != std::string()) {
        return {.stopped = true, .error = std::nullopt};
    }
    const RunEnd end = searchNames(treeFiles_, false);
    return {.stopped = end.stopped || control_.stopRequested(), .error = end.error};
}

// The listing's progress is told after each folder taken, and while a step waits for a folder
// that other threads are still listing.
std::vector<std::string> RunWork::listTree() {
    listing_ = treeFileListing(request_.folder, request_.listingThreads,
                               [this](std::size_t found) { sink_.listing(found); });
    control_.reach(*listing_);
    std::size_t unlistedTold = 0;
    while (!control_.stopRequested() && listing_->step()) {
        sink_.listing(listing_->filesFound());
        for (; unlistedTold < listing_->unlisted().size(); ++unlistedTold) {
            sink_.unlisted(listing_->unlisted()[unlistedTold]);
        }
    }
    sink_.listing(listing_->filesFound());
    return listing_->takeFiles();
}

RunEnd RunWork::searchTreeAsListed() {
    listing_ = treeFileListing(request_.folder, request_.listingThreads);
    control_.reach(*listing_);
    folder_.emplace(request_.folder);
    auto& feed = makeFeed<TreeListingFeed>(
        *listing_, *folder_, [this](const UnlistedFolder& folder) { sink_.unlisted(folder); });
    RunEnd end = terms_.key != std::string()
                     ? takeVerdicts(feed, false, std::nullopt, tellAtItsTurn_)
                 : request_.judging.recordValues
                     ? takeVerdicts(feed, false, std::nullopt, tellEveryWithValues_)
                     : tellEvery(feed);
    end.stopped = end.stopped || control_.stopRequested();
    return end;
}

RunEnd RunWork::tellEvery(CandidateFeed& feed) {
    std::string name;
    while (const std::optional<FedName> next = feed.next()) {
        name.assign(next->name);
        sink_.found(name, terms_, std::nullopt);
    }
    return {};
}

// The loop of every run that judges its candidates (tellEvery lists them unjudged): each turn
// reads the terms of its moment, and takes the verdict on its candidate only when it was made with
// them (see JudgingPool).
RunEnd RunWork::takeVerdicts(CandidateFeed& feed, bool lookUpFirst,
                             std::optional<std::size_t> count, const VerdictHandler& handle) {
    if (!folder_) {
        folder_.emplace(request_.folder);
    }
    JudgingOptions options = request_.judging;
    options.lookUpFirst = lookUpFirst;
    options.library = openLibrary();
    options.watch = watchFolder(options.library);
    JudgingPool& pool = pool_.emplace(*folder_, feed, options);
    control_.reach(pool);
    FieldSet opened = terms_.fields;
    for (std::size_t index = 0; pool.hasCandidate(index); ++index) {
        if (count) {
            sink_.turn(index, *count);
        }
        if (control_.stopRequested()) {
            return {.stopped = true, .error = std::nullopt};
        }
        terms_ = request_.terms->read();
        if (library_ && terms_.fields != opened) {
            opened = terms_.fields;
            library_->open(opened);
        }
        std::optional<JudgedCandidate> judged = pool.take(index, terms_);
        if (!judged) {
            return {.stopped = true, .error = std::nullopt};
        }
        if (std::optional<IoError> error = handle(*std::move(judged), terms_)) {
            return {.error = std::move(error)};
        }
    }
    return {};
}

// Only a folder that the trust rule trusts has its files judged by kept values. The library of
// the terms' fields is loaded here, on the run's thread, before any judge starts; one of fields
// ticked later is loaded at the turn that first reads them, before the judges see them.
RunLibrary* RunWork::openLibrary() {
    if (!request_.library) {
        return nullptr;
    }
    const std::optional<FileIdentity> folder = trustedFolderIdentity(*folder_);
    if (!folder) {
        return nullptr;
    }
    RunLibrary& library = library_.emplace(request_.library, *folder);
    library.open(terms_.fields);
    return &library;
}

// The changes heard so far are taken here, before the judges begin: a change made before the run
// started is then heard, and its file looked up.
WatchedFolder* RunWork::watchFolder(const RunLibrary* library) {
    if (!request_.watch || library == nullptr) {
        return nullptr;
    }
    watched_ = request_.watch->watch(*folder_, library->folder());
    return watched_.get();
}

// A run that ended early, or that judged given names, did not see every file of the folder; one
// of the folder's own files saw nothing of its subfolders.
// The judges that letting go did not wait for hand their last entries over as they end: they are
// given a while for that, since the end has been told; only plovik-find, which waits for the
// save, waits for it, and only while a judge is held up inside a call to the system.
void RunWork::keepWhatWasRead(const RunEnd& end) {
    constexpr std::chrono::seconds kWaitForLateJudges{1};
    if (!library_) {
        return;
    }
    if (pool_ && pool_->endsWithin(kWaitForLateJudges)) {
        pool_.reset();
    }
    using Seen = RunLibrary::Seen;
    Seen seen = Seen::kFolderFiles;
    if (end.stopped || end.error || std::holds_alternative<GivenNames>(request_.candidates)) {
        seen = Seen::kSome;
    } else if (std::holds_alternative<TreeListing>(request_.candidates)) {
        seen = Seen::kWholeTree;
    }
    library_->save(seen);
}

// A hit found before a read error still counts.
std::optional<IoError> RunWork::tellAtItsTurn(JudgedCandidate judged, const SearchTerms& terms) {
    if (judged.verdict.hit) {
        sink_.foundWithValues(judged.name, terms, judged.verdict.match, judged.verdict.values);
    }
    return std::move(judged.verdict.error);
}

// As an empty key lists every candidate without looking at it, no file ends the run.
std::optional<IoError> RunWork::tellEveryWithValues(const JudgedCandidate& judged,
                                                    const SearchTerms& terms) {
    sink_.foundWithValues(judged.name, terms, std::nullopt, judged.verdict.values);
    return std::nullopt;
}

}  // namespace plovik
