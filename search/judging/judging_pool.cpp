#include "search/judging/judging_pool.h"

#include <algorithm>
#include <utility>

namespace plovik {

JudgingPool::JudgingPool(const OpenFolder& folder, CandidateFeed& feed,
                         const JudgingOptions& options)
    : folder_(folder),
      feed_(feed),
      options_(options),
      slots_(std::max<std::size_t>(options.depth, 1)),
      threads_([this] { cancel(); }) {
    judgingThreads_ = options.threadsWhileInMemory == 0
                          ? options.threads
                          : std::min(options.threadsWhileInMemory, options.threads);
    if (threads_.start(options.threads, [this](std::size_t ordinal) { work(ordinal); }) == 0) {
        inTurn_.emplace(folder_, options_, cancelled_);
    }
}

JudgingPool::~JudgingPool() {
    cancel();
    threads_.join();
}

void JudgingPool::cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    workAvailable_.notify_all();
    everyThreadJudges_.notify_all();
    verdictIn_.notify_all();
}

bool JudgingPool::endsWithin(std::chrono::milliseconds limit) {
    cancel();
    return threads_.joinWithin(limit);
}

bool JudgingPool::hasCandidate(std::size_t index) {
    offerNames();
    return index < offered_.load();
}

// The feed is asked for as many names as there is room for verdicts: the verdicts before
// `taken_` are taken, so their places are free. Only the run writes names, and each before the
// threads can see it.
void JudgingPool::offerNames() {
    const std::size_t room = taken_.load() + slots_.size();
    std::size_t offered = offered_.load();
    while (!fed_ && offered < room) {
        std::optional<FedName> name = feed_.next();
        if (!name) {
            fed_ = true;
            break;
        }
        slotOf(offered).name.assign(name->name);
        slotOf(offered).folder = std::move(name->folder);
        offered_.store(++offered);
    }
}

// Taking a verdict that is in takes no lock: the run goes through a batch of them as fast as it
// can show them.
std::optional<JudgedCandidate> JudgingPool::take(std::size_t index, const SearchTerms& terms) {
    offerNames();
    if (inTurn_) {
        return takeInTurn(index, terms);
    }
    publish(terms);
    while (!cancelled_) {
        Slot& slot = slotOf(index);
        if (slot.judged.load(std::memory_order_acquire) == index) {
            if (slot.failure) {
                std::rethrow_exception(slot.failure);
            }
            if (slot.terms == published_.back().get() || *slot.terms == terms) {
                JudgedCandidate judged = takeFrom(index);
                wakeIdleThreads(index);
                return judged;
            }
            judgeAgainFrom(index);
        }
        waitFor(index);
    }
    if (const std::exception_ptr failure = threads_.failure()) {
        std::rethrow_exception(failure);
    }
    return std::nullopt;
}

// The place is the threads' again once `taken_` has passed it.
JudgedCandidate JudgingPool::takeFrom(std::size_t index) {
    Slot& slot = slotOf(index);
    JudgedCandidate judged{std::move(slot.name), std::move(slot.verdict)};
    slot.folder.reset();
    taken_.store(index + 1);
    return judged;
}

std::optional<JudgedCandidate> JudgingPool::takeInTurn(std::size_t index,
                                                       const SearchTerms& terms) {
    Slot& slot = slotOf(index);
    slot.verdict = inTurn_->judge(slot.name, slot.folder.get(), terms);
    if (cancelled_) {
        return std::nullopt;
    }
    return takeFrom(index);
}

void JudgingPool::publish(const SearchTerms& terms) {
    if (published_.empty() || *published_.back() != terms) {
        published_.push_back(std::make_unique<const SearchTerms>(terms));
        const std::lock_guard lock(mutex_);
        terms_.store(published_.back().get());
        workAvailable_.notify_all();
    }
}

// Threads that wait for room are woken once there is room for a quarter of the verdicts, so that
// each of them finds some: waking them all for a few files wakes most of them for nothing.
void JudgingPool::wakeIdleThreads(std::size_t index) {
    if (idleThreads_.load() > 0 && index % std::max<std::size_t>(slots_.size() / 4, 1) == 0) {
        const std::lock_guard lock(mutex_);
        if (workLeft()) {
            workAvailable_.notify_all();
        }
    }
}

// Every verdict from `index` on that was made with other terms than the published ones would be
// judged again at its turn anyway: they are all judged again now, side by side.
void JudgingPool::judgeAgainFrom(std::size_t index) {
    const std::lock_guard lock(mutex_);
    for (std::size_t later = index; later < next_.load(); ++later) {
        Slot& slot = slotOf(later);
        if (slot.judged.load(std::memory_order_acquire) == later && *slot.terms != *terms_.load()) {
            slot.judged.store(kNone, std::memory_order_relaxed);
            again_.push_back(later);
            ++againCount_;
        }
    }
    workAvailable_.notify_all();
}

void JudgingPool::waitFor(std::size_t index) {
    std::unique_lock lock(mutex_);
    awaited_.store(index);
    wakeAt_.store(std::min(index + kBatch, offered_.load()));
    runWaits_.store(true);
    if (idleThreads_.load() > 0 && workLeft()) {
        workAvailable_.notify_all();
    }
    verdictIn_.wait(lock, [this] { return waitIsOver(); });
    lock.unlock();
    runWaits_.store(false);
}

// In one order with the threads' handing over and their look at `runWaits_`: either the run sees
// the verdict, or the thread sees the run waiting.
bool JudgingPool::isJudged(std::size_t index) const {
    return slotOf(index).judged.load() == index;
}

// Nothing is judged before the run has published its first terms; the names offered are those
// there is room for.
bool JudgingPool::workLeft() const {
    return terms_.load() != nullptr && (againCount_.load() > 0 || next_.load() < offered_.load());
}

// The run is woken once a batch of verdicts is in, or sooner when the threads can do no more
// before it takes what is there (no room, or no names left).
bool JudgingPool::waitIsOver() const {
    if (cancelled_) {
        return true;
    }
    const std::size_t awaited = awaited_.load();
    const std::size_t wakeAt = wakeAt_.load();
    std::size_t judged = awaited;
    while (judged < wakeAt && isJudged(judged)) {
        ++judged;
    }
    return judged == wakeAt || (judged > awaited && !workLeft());
}

// What is to be judged again comes first: the run is waiting for it.
void JudgingPool::work(std::size_t ordinal) {
    waitForTurnToJudge(ordinal);
    CandidateJudge judge(folder_, options_, cancelled_);
    while (!cancelled_) {
        if (!judgeOneAgain(judge) && !judgeNextChunk(judge)) {
            waitForWork();
        }
        if (judge.diskWaits() >= kDiskWaitsForEveryThread &&
            judgingThreads_.load() < options_.threads) {
            letEveryThreadJudge();
        }
    }
}

void JudgingPool::letEveryThreadJudge() {
    {
        const std::lock_guard lock(mutex_);
        judgingThreads_.store(options_.threads);
    }
    everyThreadJudges_.notify_all();
}

// A thread that is not to judge yet waits apart, so that waking those that judge leaves it be.
void JudgingPool::waitForTurnToJudge(std::size_t ordinal) {
    std::unique_lock lock(mutex_);
    everyThreadJudges_.wait(lock,
                            [this, ordinal] { return cancelled_ || ordinal < judgingThreads_; });
}

bool JudgingPool::judgeOneAgain(CandidateJudge& judge) {
    if (againCount_.load() == 0) {
        return false;
    }
    std::unique_lock lock(mutex_);
    if (again_.empty()) {
        return false;
    }
    const std::size_t index = again_.front();
    again_.pop_front();
    --againCount_;
    const SearchTerms& terms = *terms_.load();
    lock.unlock();
    judgeChunk(judge, index, 1, terms);
    return true;
}

// New candidates are taken a few at a time, fewer near the end so that every thread has some.
bool JudgingPool::judgeNextChunk(CandidateJudge& judge) {
    const SearchTerms* terms = terms_.load();
    if (terms == nullptr) {
        return false;
    }
    std::size_t first = next_.load();
    std::size_t count = 0;
    do {
        const std::size_t limit = offered_.load();
        if (first >= limit) {
            return false;
        }
        count = std::clamp((limit - first) / judgingThreads_.load(), std::size_t{1}, kChunk);
    } while (!next_.compare_exchange_weak(first, first + count));
    judgeChunk(judge, first, count, *terms);
    return true;
}

void JudgingPool::waitForWork() {
    std::unique_lock lock(mutex_);
    ++idleThreads_;
    workAvailable_.wait(lock, [this] { return cancelled_ || workLeft(); });
    --idleThreads_;
}

// Each verdict is handed over as soon as it is made; the run is woken when its wait is over.
// Taking the last work there is can end it too: the run then waits for no more verdicts than are
// being made, and a verdict it could take may be in already, behind a long file.
void JudgingPool::judgeChunk(CandidateJudge& judge, std::size_t first, std::size_t count,
                             const SearchTerms& terms) {
    if (runWaits_.load()) {
        wakeRunIfItsWaitIsOver();
    }
    for (std::size_t index = first; index < first + count && !cancelled_; ++index) {
        Slot& slot = slotOf(index);
        slot.failure = nullptr;
        try {
            slot.verdict = judge.judge(slot.name, slot.folder.get(), terms);
        } catch (...) {
            slot.failure = std::current_exception();
        }
        slot.terms = &terms;
        slot.judged.store(index);
        // Only a verdict that the run waits for can end its wait.
        if (runWaits_.load() && index >= awaited_.load() && index < wakeAt_.load()) {
            wakeRunIfItsWaitIsOver();
        }
    }
}

void JudgingPool::wakeRunIfItsWaitIsOver() {
    const std::lock_guard lock(mutex_);
    if (runWaits_.load() && waitIsOver()) {
        runWaits_.store(false);
        verdictIn_.notify_one();
    }
}

}  // namespace plovik
