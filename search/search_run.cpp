#include "search/search_run.h"

#include <filesystem>
#include <system_error>

#include "platform/path.h"
#include "platform/text_file_reader.h"
#include "search/header_scanner.h"

namespace plovik {
namespace {

// The part of the path from its last dot onwards, when that dot is in the last name.
std::string_view extensionOf(std::string_view path) {
    const std::size_t dot = path.find_last_of("./");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(dot)
                                                             : std::string_view();
}

// A path that does not exist, names a folder or is too long for the system is never opened;
// nor is a file whose extension is not exactly one of the two, case included.
bool isDataFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::string_view extension = extensionOf(path);
    return extension == ".tav" || extension == ".txt";
}

}  // namespace

SearchRun::SearchRun(SearchHost& host) : host_(host) {}

std::optional<IoError> SearchRun::start() {
    if (running_) {
        return std::nullopt;
    }
    running_ = true;
    stopRequested_ = false;
    host_.processEvents();
    host_.showProgress();
    searchDir_ = host_.currentFolder();
    const std::vector<std::string> candidates = takeCandidates();
    std::optional<IoError> error;
    // An empty search box; a key that Shift-JIS cannot hold is searched for, and matches nothing.
    if (host_.searchKey() == std::string()) {
        copyToResults(candidates);
    } else {
        error = scanCandidates(candidates);
    }
    host_.hideProgress();
    running_ = false;
    return error;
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

std::optional<IoError> SearchRun::scanCandidates(const std::vector<std::string>& candidates) {
    HeaderScanner scanner([this] { return host_.searchKey(); });
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        host_.processEvents();
        host_.setProgressText(progressText(index, candidates.size()));
        if (stopRequested_) {
            break;
        }
        if (auto error = scanCandidate(scanner, candidates[index])) {
            return error;
        }
    }
    return std::nullopt;
}

// A hit is kept even when reading the rest of its file fails.
std::optional<IoError> SearchRun::scanCandidate(HeaderScanner& scanner, const std::string& name) {
    const std::string path = joinWithSeparator(searchDir_, name);
    if (!isDataFile(path)) {
        return std::nullopt;
    }
    TextFileReader file(path);
    if (file.error()) {
        return file.error();
    }
    if (scanner.scan(file, host_.enabledFields())) {
        host_.appendResult(name);
    }
    return file.error();
}

std::string progressText(std::size_t index, std::size_t count) {
    return std::to_string(index) + "/" + std::to_string(count);
}

}  // namespace plovik
