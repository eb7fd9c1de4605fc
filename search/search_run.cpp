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

}  // namespace

SearchRun::SearchRun(SearchHost& host) : host_(host) {}

Result<RunEnd> SearchRun::start() {
    if (running_) {
        return RunEnd::Refused;
    }
    running_ = true;
    stopRequested_ = false;
    host_.processEvents();
    host_.showProgress();
    searchDir_ = host_.currentFolder();
    const std::vector<std::string> candidates = takeCandidates();
    Result<void> scanned;
    // An empty search box; a key that Shift-JIS cannot hold is searched for, and matches nothing.
    if (host_.searchKey() == std::string()) {
        copyToResults(candidates);
    } else {
        scanned = scanCandidates(candidates);
    }
    host_.hideProgress();
    running_ = false;
    if (!scanned) {
        return scanned.error();
    }
    return RunEnd::Done;
}

// Narrow mode searches the previous results, a fresh search the folder's files; either way the
// result list starts empty.
std::vector<std::string> SearchRun::takeCandidates() {
    std::vector<std::string> candidates;
    if (host_.narrowMode()) {
        candidates = host_.results();
        host_.clearResults();
    } else {
        host_.clearResults();
        candidates = host_.folderFiles();
    }
    host_.setWorkingList(candidates);
    return candidates;
}

// An empty key lists every candidate as it stands, without looking at any file.
void SearchRun::copyToResults(const std::vector<std::string>& candidates) {
    for (const std::string& name : candidates) {
        host_.appendResult(name);
    }
}

Result<void> SearchRun::scanCandidates(const std::vector<std::string>& candidates) {
    const OpenFolder folder(searchDir_);
    HeaderScanner scanner([this] { return host_.searchKey(); });
    scanner.setListener(host_.scanListener());
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        host_.processEvents();
        host_.setProgressText(progressText(index, candidates.size()));
        if (stopRequested_) {
            break;
        }
        if (auto scanned = scanCandidate(folder, scanner, candidates[index]); !scanned) {
            return scanned;
        }
    }
    return {};
}

// The candidate is looked up in the folder opened for the run, which is the file that the path
// `searchDir_` + "/" + `name` names. A name that does not exist, names a folder or is too long
// for the system is never opened; nor is a file whose extension is not exactly one of the two,
// case included. A hit is kept even when reading the rest of the file fails.
Result<void> SearchRun::scanCandidate(const OpenFolder& folder, HeaderScanner& scanner,
                                      const std::string& name) {
    const std::optional<std::uint64_t> size = folder.plainFileSize(name);
    if (!size || !hasDataExtension(name)) {
        return {};
    }
    TextFileReader file(folder, name, *size);
    if (file.error()) {
        return *file.error();
    }
    PacedSource paced(file, host_);
    if (scanner.scan(paced, host_.enabledFields())) {
        host_.appendResult(name);
    }
    if (file.error()) {
        return *file.error();
    }
    return {};
}

std::string progressText(std::size_t index, std::size_t count) {
    return std::to_string(index) + "/" + std::to_string(count);
}

}  // namespace plovik
