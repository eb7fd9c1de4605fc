#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/open_folder.h"
#include "search/judging/candidate_judge.h"
#include "search/library/header_library.h"
#include "search/library/run_library.h"
#include "search/request/search_terms.h"

namespace plovik::testing {

// Judges the file `name` of `folder` by `terms` with `library` as a run's judge does, makes
// `change` at once, well within a tick of the clock that file times come from, then writes what the
// judge kept, as the run's end does: a change that gets the time of the one before shows only in
// the time of the read.
inline void judgeThenChange(const std::string& folder,
                            const std::shared_ptr<const HeaderLibrary>& library,
                            const std::string& name, const SearchTerms& terms,
                            const std::function<void()>& change) {
    const OpenFolder openFolder(folder);
    const std::optional<FileIdentity> identity = openFolder.identityWithExactTimes();
    if (!identity) {
        change();
        return;
    }
    RunLibrary runLibrary(library, *identity);
    {
        const std::atomic<bool> cancelled = false;
        CandidateJudge judge(openFolder, {.library = &runLibrary}, cancelled);
        judge.judge(name, nullptr, terms);
        change();
    }
    runLibrary.save(RunLibrary::Seen::kSome);
}

}  // namespace plovik::testing
