#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "search/request/judging_options.h"
#include "search/request/terms_snapshot.h"

namespace plovik {

class FolderWatch;
class HeaderLibrary;

// Names that a listing of the folder has just given (the file list). Each is opened without
// asking for it first, which would cost as much as the open; what the open finds, without
// waiting, is still read only when it is a plain file, so a name that has become a FIFO or a
// device since is passed over unread.
struct ListedNames {
    std::vector<std::string> names;
};

// Names from elsewhere (earlier results, a list of names): each is asked for first, and what is
// no plain file is never opened.
struct GivenNames {
    std::vector<std::string> names;
};

// The folder's data files, which the run lists while it judges them, in the order the system
// lists them, and tells once all are judged, in the file list's order: a large folder's listing
// and its sort then keep no thread waiting. For terms that stay as they are: a stopped run tells
// nothing.
struct FolderListing {};

// The data files of the folder's whole tree, listed by the run. Counted, the whole tree is
// listed first and each turn knows its place among all the files; otherwise the files are judged
// while later folders are still being listed, each hit told at its turn.
struct TreeListing {
    bool counted = false;
};

using Candidates = std::variant<ListedNames, GivenNames, FolderListing, TreeListing>;

// All a run needs, taken by value when it starts.
struct SearchRequest {
    std::string folder;  // in which the candidates are found
    Candidates candidates;
    // Read at the start and at each candidate's turn.
    std::shared_ptr<const TermsSnapshot> terms;
    JudgingOptions judging;
    // Threads that list a tree's folders; with none, the run lists each itself.
    std::size_t listingThreads = 0;
    // Where the values read from files are kept, so that a later run need not read the files
    // that stay as they are; with none, every file is read.
    std::shared_ptr<const HeaderLibrary> library;
    // With a library: the folders watched while the window is open, so that the files of one it
    // searched before and heard no change of need no look-up.
    std::shared_ptr<FolderWatch> watch;
};

}  // namespace plovik
