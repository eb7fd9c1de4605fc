#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_folder.h"
#include "platform/thread_group.h"
#include "search/candidates/candidate_feed.h"
#include "search/judging/candidate_judge.h"
#include "search/request/judging_options.h"
#include "search/request/search_terms.h"

namespace plovik {

// A candidate's name and what its file said.
struct JudgedCandidate {
    std::string name;
    CandidateVerdict verdict;
};

// Judges a run's candidates on threads of their own, ahead of the run and in any order, and hands
// the verdicts to the run in the order of the candidates. The names are asked of the feed as
// there is room for their verdicts. A file is judged with the terms that the
// run published last; at its turn the run takes its verdict only when the terms are still those,
// and has it judged again with the current ones otherwise. So a run gives what judging each file
// at its turn would give, whatever is edited meanwhile.
class JudgingPool {
  public:
    // A thread that cannot be made leaves the work to those that could; with none, each file is
    // judged in turn on the run's thread.
    JudgingPool(const OpenFolder& folder, CandidateFeed& feed, const JudgingOptions& options);
    // Lets go of the files being judged and waits for the threads.
    ~JudgingPool();

    JudgingPool(const JudgingPool&) = delete;
    JudgingPool& operator=(const JudgingPool&) = delete;

    // Whether the feed has given a candidate at `index`, the next one to take.
    bool hasCandidate(std::size_t index);

    // The candidate at `index` with its verdict, made with `terms`; the candidates are taken in
    // order, each once. Empty once cancelled. A failure of the thread that judged the file (no
    // memory) is thrown here, at the file's turn; a failure of a thread outside any file, at
    // once.
    std::optional<JudgedCandidate> take(std::size_t index, const SearchTerms& terms);

    // From any thread, also while the run waits: the files being judged are let go between two
    // blocks, and a wait for a verdict ends at once.
    void cancel();
    // Cancels, and gives whether every thread has ended within `limit`.
    bool endsWithin(std::chrono::milliseconds limit);

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // A verdict's place. Its thread writes the verdict, then `judged`, which the run reads
    // without a lock; the place is written again only once the run has taken the verdict.
    struct Slot {
        std::string name;  // written by the run before it is offered, with its folder
        std::shared_ptr<const OpenFolder> folder;
        std::atomic<std::size_t> judged = kNone;  // the index whose verdict this is
        CandidateVerdict verdict;
        const SearchTerms* terms = nullptr;  // what the verdict was made with
        std::exception_ptr failure;
    };

    // A thread takes this many candidates at a time, so that taking them costs one exchange of
    // `next_`.
    static constexpr std::size_t kChunk = 8;
    // Once this many verdicts after the awaited one are in, the run is woken: waking a thread
    // costs more than judging a small file.
    static constexpr std::size_t kBatch = 16;
    // Once a thread has waited for the disk this often, every thread judges: where the files are
    // not in memory, nearly every one waits; where they are, one now and then may.
    static constexpr std::size_t kDiskWaitsForEveryThread = 4;

    void work(std::size_t ordinal);
    void letEveryThreadJudge();
    void waitForTurnToJudge(std::size_t ordinal);
    bool judgeOneAgain(CandidateJudge& judge);
    bool judgeNextChunk(CandidateJudge& judge);
    void waitForWork();
    void judgeChunk(CandidateJudge& judge, std::size_t first, std::size_t count,
                    const SearchTerms& terms);
    void wakeRunIfItsWaitIsOver();
    bool workLeft() const;
    bool waitIsOver() const;
    bool isJudged(std::size_t index) const;
    Slot& slotOf(std::size_t index) { return slots_[index % slots_.size()]; }
    const Slot& slotOf(std::size_t index) const { return slots_[index % slots_.size()]; }
    void offerNames();
    void publish(const SearchTerms& terms);
    void judgeAgainFrom(std::size_t index);
    void wakeIdleThreads(std::size_t index);
    void waitFor(std::size_t index);
    JudgedCandidate takeFrom(std::size_t index);
    std::optional<JudgedCandidate> takeInTurn(std::size_t index, const SearchTerms& terms);

    const OpenFolder& folder_;
    CandidateFeed& feed_;
    bool fed_ = false;  // the feed has given its last name
    const JudgingOptions options_;
    std::atomic<bool> cancelled_ = false;
    std::optional<CandidateJudge> inTurn_;  // when no thread judges
    std::vector<Slot> slots_;
    // Every terms the run has published, kept for the verdicts made with them; the last is
    // `terms_`. A verdict points to its terms: counting the users of shared terms would make
    // every thread write to one place for each file.
    std::vector<std::unique_ptr<const SearchTerms>> published_;
    // A thread takes its next candidates without a lock: with more threads than cores, one that
    // is put aside while it holds a lock would hold up all the others.
    std::atomic<const SearchTerms*> terms_ = nullptr;  // published by the run
    std::atomic<std::size_t> offered_ = 0;             // the names the run has given the threads
    std::atomic<std::size_t> next_ = 0;                // the next candidate to judge
    std::atomic<std::size_t> taken_ = 0;               // the run has taken every verdict before it
    std::atomic<std::size_t> againCount_ = 0;
    std::atomic<std::size_t> idleThreads_ = 0;
    // The threads that judge; the others wait until reads wait for the disk.
    std::atomic<std::size_t> judgingThreads_ = 0;
    // While the run waits: for the verdict at `awaited_`, and until the one before `wakeAt_`.
    std::atomic<bool> runWaits_ = false;
    std::atomic<std::size_t> awaited_ = 0;
    std::atomic<std::size_t> wakeAt_ = 0;

    // What the threads and the run share under the lock.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable verdictIn_;
    std::condition_variable everyThreadJudges_;
    std::deque<std::size_t> again_;  // to be judged again with `terms_`

    ThreadGroup threads_;  // last: they end before what they use
};

}  // namespace plovik
