#pragma once

#include <optional>
#include <string>
#include <vector>

#include "search/header_field.h"
#include "search/reading.h"
#include "search/scan_listener.h"

namespace plovik {

// What a run searches: names looked up in `folder`, in the order they are searched.
struct SearchCandidates {
    std::string folder;
    std::vector<std::string> names;
};

// The program around a search run, as the run sees it: it gives the candidates, the key and the
// fields, and is told of every hit. The main window is one observer, plovik-find another, a test
// a third; the hooks with empty bodies are for those that show the run as it goes.
class SearchObserver {
  public:
    virtual ~SearchObserver() = default;

    // Taken once, after `runStarted`.
    virtual SearchCandidates takeCandidates() = 0;

    // Read at the start and at every comparison: Shift-JIS bytes, "" for an empty search box,
    // empty when the key holds a character that Shift-JIS cannot represent.
    virtual std::optional<std::string> searchKey() = 0;

    // Read before each file.
    virtual FieldSet enabledFields() = 0;

    // A candidate that matched, in the order of the candidates.
    virtual void found(const std::string& name) = 0;

    // Lets the user interface handle what is pending: repaint, a stop, an edit of the key. Called
    // once at the start, before each candidate, and now and then within a long file.
    virtual void processEvents() {}

    // A run has started, before its candidates are taken; it has ended, also with an error.
    virtual void runStarted() {}
    virtual void runEnded() {}

    // "3/25": written before the candidate at index 3 of 25.
    virtual void progress(const std::string& text) { static_cast<void>(text); }

    // How the candidates' files are read: ahead pays where events take time between the files.
    virtual Reading reading() const { return Reading::InTurn; }

    // Told of the values of every file scanned, before the file's hit is reported; null for none.
    virtual ScanListener* scanListener() { return nullptr; }
};

}  // namespace plovik
