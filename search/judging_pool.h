#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/open_folder.h"
#include "search/candidate_judge.h"
#include "search/judging_options.h"
#include "search/search_observer.h"
#include "search/search_terms.h"

namespace plovik {

// Judges a run's candidates on threads of their own, ahead of the run and in any order, and hands
// the verdicts to the run in the order of the candidates. A file is judged with the terms that the
// run published last; at its turn the run takes its verdict only when the terms are still those,
// and has it judged again with the current ones otherwise. So a run gives what judging each file
// at its turn would give, whatever is edited meanwhile.
class JudgingPool : private VerdictWait {
  public:
    // `observer` waits for the verdicts and is woken when one comes. A thread that cannot be made
    // leaves the work to those that could; with none, each file is judged in turn on the run's
    // thread.
    JudgingPool(const OpenFolder& folder, const std::vector<std::string>& names,
                const JudgingOptions& options, SearchObserver& observer);
    // Lets go of the files being judged and waits for the threads.
    ~JudgingPool();

    JudgingPool(const JudgingPool&) = delete;
    JudgingPool& operator=(const JudgingPool&) = delete;

    // The verdict on the candidate at `index`, made with `terms`; the candidates are taken in
    // order, each once. Empty once cancelled. A failure of the thread that judged the file (no
    // memory) is thrown here, at the file's turn.
    std::optional<CandidateVerdict> take(std::size_t index, const SearchTerms& terms);

    // From the run's thread, also while it waits.
    void cancel();

  private:
    struct Slot {
        std::size_t index = 0;
        bool judged = false;
        CandidateVerdict verdict;
        std::shared_ptr<const SearchTerms> terms;  // what the verdict was made with
        std::exception_ptr failure;
    };

    // Once this many verdicts after the awaited one are in, the run is woken: waking a thread
    // costs more than judging a small file.
    static constexpr std::size_t kBatch = 16;

    bool over() override;
    void block() override;

    void work();
    bool workLeft() const;
    bool waitIsOver() const;
    Slot& slotOf(std::size_t index) { return slots_[index % slots_.size()]; }
    std::size_t claim();
    void store(std::size_t index, CandidateVerdict verdict,
               std::shared_ptr<const SearchTerms> terms, std::exception_ptr failure);
    void publish(const SearchTerms& terms);
    void judgeAgainFrom(std::size_t index);
    void release(std::size_t index);
    std::optional<CandidateVerdict> takeInTurn(std::size_t index, const SearchTerms& terms);

    const OpenFolder& folder_;
    const std::vector<std::string>& names_;
    const JudgingOptions options_;
    SearchObserver& observer_;
    std::atomic<bool> cancelled_ = false;
    std::optional<CandidateJudge> inTurn_;  // when no thread judges

    // What the threads and the run share.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable verdictIn_;
    std::vector<Slot> slots_;
    std::shared_ptr<const SearchTerms> terms_;  // published by the run
    std::deque<std::size_t> again_;             // to be judged again with `terms_`
    std::size_t next_ = 0;                      // the next candidate to judge
    std::size_t taken_ = 0;                     // the run has taken every candidate before it
    std::size_t judged_ = 0;                    // every candidate before it is judged
    std::size_t awaited_ = 0;
    std::size_t wakeAt_ = 0;
    bool runWaits_ = false;
    std::size_t idleThreads_ = 0;

    std::vector<std::thread> threads_;
};

}  // namespace plovik
