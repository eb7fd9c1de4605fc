#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "search/request/search_terms.h"

namespace plovik {

// The key and the fields as the user last left them: written as the controls change, and read
// whole at each turn of a run, so that no file is judged by a key and fields that were never on
// screen together.
class TermsSnapshot {
  public:
    TermsSnapshot() = default;
    explicit TermsSnapshot(SearchTerms terms) : terms_(std::move(terms)) {}

    void setKey(std::optional<std::string> key);
    void setFields(FieldSet fields);
    SearchTerms read() const;

  private:
    mutable std::mutex mutex_;
    SearchTerms terms_;
};

}  // namespace plovik
