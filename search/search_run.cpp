#include "search/search_run.h"

#include "platform/open_folder.h"
#include "search/candidate_files.h"
#include "search/header_scanner.h"
#include "search/paced_source.h"

namespace plovik {
namespace {

// An empty key lists every candidate as it stands, without looking at any file.
void reportEvery(SearchObserver& observer, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        observer.found(name);
    }
}

// The candidate was looked up in the folder opened for the run, which is the file that the path
// folder + "/" + `name` names. A hit is kept even when reading the rest of the file fails.
Result<void> scanCandidate(SearchObserver& observer, HeaderScanner& scanner, CandidateFile& file,
                           const std::string& name) {
    if (!file.isDataFile()) {
        return {};
    }
    if (file.error()) {
        return *file.error();
    }
    PacedSource paced(file, observer);
    if (scanner.scan(paced, observer.enabledFields())) {
        observer.found(name);
    }
    if (file.error()) {
        return *file.error();
    }
    return {};
}

}  // namespace

Result<RunEnd> SearchRun::start(SearchObserver& observer) {
    if (running_) {
        return RunEnd::Refused;
    }
    running_ = true;
    stopRequested_ = false;
    observer.processEvents();
    observer.runStarted();
    const SearchCandidates candidates = observer.takeCandidates();
    searchDir_ = candidates.folder;
    Result<void> scanned;
    // An empty search box; a key that Shift-JIS cannot hold is searched for, and matches nothing.
    if (observer.searchKey() == std::string()) {
        reportEvery(observer, candidates.names);
    } else {
        scanned = scanCandidates(observer, candidates.names);
    }
    observer.runEnded();
    running_ = false;
    if (!scanned) {
        return scanned.error();
    }
    return RunEnd::Done;
}

Result<void> SearchRun::scanCandidates(SearchObserver& observer,
                                       const std::vector<std::string>& names) {
    const OpenFolder folder(searchDir_);
    CandidateFiles files(folder, names, observer.reading());
    HeaderScanner scanner([&observer] { return observer.searchKey(); });
    scanner.setListener(observer.scanListener());
    for (std::size_t index = 0; index < names.size(); ++index) {
        observer.processEvents();
        observer.progress(progressText(index, names.size()));
        if (stopRequested_) {
            break;
        }
        if (auto scanned = scanCandidate(observer, scanner, files.next(), names[index]); !scanned) {
            return scanned;
        }
    }
    return {};
}

std::string progressText(std::size_t index, std::size_t count) {
    return std::to_string(index) + "/" + std::to_string(count);
}

}  // namespace plovik
