/*
 * Setters change one part of the terms under the mutex, and read copies both parts under it, so no
 * reader sees half an update.
 */
#include "search/request/terms_snapshot.h"

namespace plovik {

void TermsSnapshot::setKey(std::optional<std::string> key) {
    const std::lock_guard lock(mutex_);
    terms_.key = std::move(key);
}

void TermsSnapshot::setFields(FieldSet fields) {
    const std::lock_guard lock(mutex_);
    terms_.fields = fields;
}

SearchTerms TermsSnapshot::read() const {
    const std::lock_guard lock(mutex_);
    return terms_;
}

}  // namespace plovik
