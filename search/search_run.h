#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "search/header_field.h"
#include "search/header_scanner.h"
#include "search/scan_listener.h"

namespace plovik {

class OpenFolder;

// What a search run reads from and reports to the program around it: the main window is one
// host, plovik-find another, a test a third.
class SearchHost {
  public:
    virtual ~SearchHost() = default;

    // Read once at the start of a run.
    virtual std::string currentFolder() = 0;
    virtual std::vector<std::string> folderFiles() = 0;
    virtual bool narrowMode() = 0;

    // The result list, which a run replaces or narrows.
    virtual std::vector<std::string> results() = 0;
    virtual void clearResults() = 0;
    virtual void appendResult(const std::string& name) = 0;

    // Read at the start and at every comparison: Shift-JIS bytes, "" for an empty search box,
    // empty when the key holds a character that Shift-JIS cannot represent.
    virtual std::optional<std::string> searchKey() = 0;

    // Read before each file.
    virtual FieldSet enabledFields() = 0;

    // Lets the user interface handle what is pending: repaint, a stop, an edit of the key.
    virtual void processEvents() = 0;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual void setProgressText(const std::string& text) = 0;

    // The candidates of the run that is starting.
    virtual void setWorkingList(const std::vector<std::string>& names) { (void)names; }

    // Told of the values of every file scanned, before the file's hit is appended; null for none.
    virtual ScanListener* scanListener() { return nullptr; }
};

// How a start that met no failure ended.
enum class RunEnd {
    Done,     // the run went through its candidates, or up to a stop request
    Refused,  // a run was in progress already; nothing happened
};

// Searches the candidates of a folder, or the previous results, for files whose enabled header
// fields contain the key.
class SearchRun {
  public:
    explicit SearchRun(SearchHost& host);

    // Runs a whole search. A file that cannot be opened or read ends it with that error; what was
    // found until then stays. A request while a run is in progress is refused and returns at once.
    [[nodiscard]] Result<RunEnd> start();

    // Takes effect before the next candidate.
    void requestStop() { stopRequested_ = true; }

    bool isRunning() const { return running_; }

    // The folder of the last run, in which its results are found.
    const std::string& searchDir() const { return searchDir_; }

  private:
    std::vector<std::string> takeCandidates();
    void copyToResults(const std::vector<std::string>& candidates);
    Result<void> scanCandidates(const std::vector<std::string>& candidates);
    Result<void> scanCandidate(const OpenFolder& folder, HeaderScanner& scanner,
                               const std::string& name);

    SearchHost& host_;
    std::string searchDir_;
    bool stopRequested_ = false;
    bool running_ = false;
};

// "3/25": the progress text before the candidate at `index` of `count`.
std::string progressText(std::size_t index, std::size_t count);

}  // namespace plovik
