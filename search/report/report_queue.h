#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search/report/search_sink.h"

namespace plovik {

// What a run has told, held for a window that shows it at the display's pace: the run's thread
// tells, the window's thread takes. The first result since the window last took them, and the
// end, should not wait for the next frame: they call `wake`, on the thread that tells them.
class ReportQueue : public SearchSink {
  public:
    struct Found {
        std::string name;
        SearchTerms terms;  // what its file was judged by
        FirstValues values;
    };
    // The listing's count of files found, or the turn `index` of `count`.
    struct Progress {
        bool listing = false;
        std::size_t index = 0;
        std::size_t count = 0;

        bool operator==(const Progress&) const = default;
    };
    // What was told since the last take.
    struct News {
        std::optional<Progress> progress;  // the last told
        std::vector<Found> results;        // in order
        std::optional<RunEnd> end;
    };

    explicit ReportQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

    void listing(std::size_t filesFound) override;
    void turn(std::size_t index, std::size_t count) override;
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override;
    void foundWithValues(const std::string& name, const SearchTerms& terms,
                         const std::optional<MatchedValue>& match,
                         const FirstValues& values) override;
    void ended(const RunEnd& end) override;

    // From the window's thread.
    News take();
    // From the window's thread, as it goes: `wake` is not called any more once this returns.
    void stopWaking();

  private:
    void wakeLocked();

    std::mutex mutex_;
    std::function<void()> wake_;
    News news_;
};

}  // namespace plovik
