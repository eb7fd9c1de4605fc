/*
 * Collects verdicts in any order and reports them as though they had been judged in
 * case-insensitive name order, stopping at the earliest failed file.
 */
#include "search/report/listed_findings.h"

#include "platform/name_order.h"

namespace plovik {

void ListedFindings::add(std::string name, CandidateVerdict verdict) {
    // Keeps only the failure whose name comes first ignoring case, whatever order the failures
    // arrive in.
    if (verdict.error && (!firstFailure_ || precedesIgnoringCase(name, firstFailure_->name))) {
        firstFailure_ = FailedFile{name, *std::move(verdict.error)};
    }
    if (verdict.hit) {
        if (verdict.match) {
            matches_.emplace(name, *std::move(verdict.match));
        }
        if (!verdict.values.empty()) {
            values_.emplace(name, std::move(verdict.values));
        }
        hits_.push_back(std::move(name));
    }
}

// A hit in the file that failed counts, as at its turn.
bool ListedFindings::comesAfterFailure(const std::string& name) const {
    return firstFailure_ && precedesIgnoringCase(firstFailure_->name, name);
}

std::optional<IoError> ListedFindings::report(SearchSink& sink, const SearchTerms& terms) {
    // With hits a, B and c and the failure at b, this reports a and B, stops at c, and returns b's
    // error.
    sortNamesIgnoringCase(hits_);
    for (const std::string& name : hits_) {
        if (comesAfterFailure(name)) {
            break;
        }
        const auto match = matches_.find(name);
        const auto values = values_.find(name);
        sink.foundWithValues(name, terms,
                             match == matches_.end() ? std::nullopt : std::optional(match->second),
                             values == values_.end() ? FirstValues() : values->second);
    }
    if (firstFailure_) {
        return firstFailure_->error;
    }
    return std::nullopt;
}

}  // namespace plovik
