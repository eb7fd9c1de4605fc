#include "search/search_run.h"

#include "platform/open_folder.h"
#include "platform/text_file_reader.h"
#include "search/header_scanner.h"
#include "search/paced_source.h"

namespace plovik {
namespace {

// The part of the name from its last dot onwards, when that dot is in the name's last part.
std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.find_last_of("./");
    return dot != std::string_view::npos && name[dot] == '.' ? name.substr(dot)
                                                             : std::string_view();
}

bool hasDataExtension(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return extension == ".tav" || extension == ".txt";
}

// An empty key lists every candidate as it stands, without looking at any file.
void reportEvery(SearchObserver& observer, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        observer.found(name);
    }
}

// The candidate is looked up in the folder opened for the run, which is the file that the path
// folder + "/" + `name` names. A name that does not exist, names a folder or is too long for the
// system is never opened; nor is a file whose extension is not exactly one of the two, case
// included. A hit is kept even when reading the rest of the file fails.
Result<void> scanCandidate(SearchObserver& observer, const OpenFolder& folder,
                           HeaderScanner& scanner, const std::string& name) {
    const std::optional<std::uint64_t> size = folder.plainFileSize(name);
    if (!size || !hasDataExtension(name)) {
        return {};
    }
    TextFileReader file(folder, name, *size);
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
    HeaderScanner scanner([&observer] { return observer.searchKey(); });
    scanner.setListener(observer.scanListener());
    for (std::size_t index = 0; index < names.size(); ++index) {
        observer.processEvents();
        observer.progress(progressText(index, names.size()));
        if (stopRequested_) {
            break;
        }
        if (auto scanned = scanCandidate(observer, folder, scanner, names[index]); !scanned) {
            return scanned;
        }
    }
    return {};
}

std::string progressText(std::size_t index, std::size_t count) {
    return std::to_string(index) + "/" + std::to_string(count);
}

}  // namespace plovik
