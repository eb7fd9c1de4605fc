#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "search/request/search_terms.h"
#include "search/values/first_values.h"

class QListWidget;

namespace plovik {

// The result lists that the last runs replaced, so that the user can go back to them, latest
// first. Each is kept whole: its folder, and every line's name and the search its tooltip reads
// the file with.
class ResultHistory {
  public:
    // At most this many lists are kept; the oldest goes first. A list of 100,000 names takes
    // about 10 MB.
    static constexpr std::size_t kMaxLists = 10;

    // A result list as it stood, whose files are in `searchDir`: every line's name and the search
    // its tooltip reads the file with.
    struct KeptList {
        std::string searchDir;
        std::vector<std::string> names;
        std::vector<SearchTerms> searches;
        std::vector<FirstValues> values;
    };
    static KeptList capture(const QListWidget& results, const std::string& searchDir);

    // Keeps `results`, whose files are in `searchDir`, just before a run replaces them; or a list
    // captured before a burst of runs replaced it. The empty list before the first run is no
    // run's result, and is not kept.
    void keep(const QListWidget& results, const std::string& searchDir) {
        keep(capture(results, searchDir));
    }
    void keep(KeptList list);

    bool empty() const { return lists_.empty(); }

    // Puts the last list kept back into `results`, and gives the folder its files are in.
    std::string restore(QListWidget& results);

  private:
    std::deque<KeptList> lists_;
    bool afterFirstRun_ = false;
};

}  // namespace plovik
