#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/io_error.h"
#include "search/judging/candidate_judge.h"
#include "search/report/search_sink.h"

namespace plovik {

// What a folder's files said, judged in the order the folder lists them, and told in the order
// of the file list, as a run in that order would have found it: its hits up to the first file
// that could not be opened or read, then that file's error.
class ListedFindings {
  public:
    void add(std::string name, CandidateVerdict verdict);

    // Tells `sink` of the hits, in the file list's order; gives the error that ends them, if any.
    [[nodiscard]] std::optional<IoError> report(SearchSink& sink, const SearchTerms& terms);

  private:
    struct FailedFile {
        std::string name;
        IoError error;
    };

    bool comesAfterFailure(const std::string& name) const;

    std::vector<std::string> hits_;
    std::unordered_map<std::string, MatchedValue> matches_;  // of the hits, when asked for
    std::unordered_map<std::string, FirstValues> values_;    // likewise
    std::optional<FailedFile> firstFailure_;                 // in the file list's order
};

}  // namespace plovik
