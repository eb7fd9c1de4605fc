#pragma once

// A search run's host and sink as the tests of the run see them.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "search/request/terms_snapshot.h"
#include "search/run/search_run.h"

namespace plovik {

// How a run ended, in test output.
inline void PrintTo(const RunEnd& end, std::ostream* out) {
    *out << (end.stopped ? "stopped" : "ended")
         << (end.error ? " with " + end.error->message : std::string());
}

namespace testing {

// The program around the run, as a test sees it: the sink logs every report, and a test may act
// at a candidate's turn, on the run's thread, as a user would act before that file.
class FakeSink : public SearchSink {
  public:
    void started() override { log.push_back("started"); }
    void listing(std::size_t filesFound) override {
        log.push_back("listing " + std::to_string(filesFound));
    }
    void turn(std::size_t index, std::size_t count) override {
        log.push_back(std::to_string(index) + "/" + std::to_string(count));
        if (onTurn) {
            onTurn(index);
        }
    }
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override {
        log.push_back("+" + name);
        results.push_back(name);
        hitTerms.push_back(terms);
        matches.push_back(match);
        ++hits;
    }
    void ended(const RunEnd& runEnd) override {
        log.push_back(runEnd.stopped ? "stopped" : "end");
        end = runEnd;
        endTold = true;
    }

    // Called at the turn of the candidate at `index`.
    std::function<void(std::size_t index)> onTurn;
    std::vector<std::string> log;
    std::vector<std::string> results;
    // The terms each hit was judged by, in the order of the hits.
    std::vector<SearchTerms> hitTerms;
    // The value that decided each hit, when the run was asked for it.
    std::vector<std::optional<MatchedValue>> matches;
    std::atomic<std::size_t> hits = 0;  // read while the run goes on
    std::atomic<bool> endTold = false;  // read while the run lets go of what it held
    RunEnd end;
};

// The main window as the run sees it: the candidates it takes (the file list, or in narrow mode
// the previous results), the key and fields in a snapshot that a user may edit during the run.
// Everything the sink tells is read once the run has told its end.
struct FakeHost {
    std::string folder;
    std::vector<std::string> files;
    bool listedFromTheFolder = false;
    bool listedAsJudged = false;  // the run lists `folder` itself; `files` is not used
    bool tree = false;            // the run lists `folder`'s tree, each file told at its turn
    bool counted = false;         // ... the whole tree first, then each turn with its count
    bool narrow = false;
    std::vector<std::string> resultList;
    std::shared_ptr<TermsSnapshot> terms =
        std::make_shared<TermsSnapshot>(SearchTerms{"Plovik", FieldSet().set()});
    JudgingOptions judgingOptions;
    std::shared_ptr<const HeaderLibrary> library;  // none: every file is read
    std::shared_ptr<FakeSink> sink;

    void setKey(std::optional<std::string> key) const { terms->setKey(std::move(key)); }
    void setFields(FieldSet fields) const { terms->setFields(fields); }

    Candidates candidates() {
        if (listedAsJudged) {
            return FolderListing{};
        }
        if (tree) {
            return TreeListing{.counted = counted};
        }
        std::vector<std::string> names = narrow ? std::move(resultList) : files;
        resultList.clear();
        if (listedFromTheFolder && !narrow) {
            return ListedNames{std::move(names)};
        }
        return GivenNames{std::move(names)};
    }

    // Starts a run as the window does, with a new sink whose `onTurn` is `atTurn`.
    bool start(SearchRun& run, std::function<void(std::size_t)> atTurn = {}) {
        sink = std::make_shared<FakeSink>();
        sink->onTurn = std::move(atTurn);
        return run.start({.folder = folder,
                          .candidates = candidates(),
                          .terms = terms,
                          .judging = judgingOptions,
                          .listingThreads = 2,
                          .library = library},
                         sink);
    }

    // A whole run: the results fill the result list.
    RunEnd search(SearchRun& run, std::function<void(std::size_t)> atTurn = {}) {
        EXPECT_TRUE(start(run, std::move(atTurn)));
        run.waitUntilEnded();
        resultList = sink->results;
        return sink->end;
    }
};

inline const RunEnd kFinished{};
inline const RunEnd kStopped{.stopped = true, .error = std::nullopt};

inline RunEnd failedWith(int errorNumber) {
    return {.stopped = false, .error = ioErrorFromErrno(errorNumber)};
}

}  // namespace testing
}  // namespace plovik
