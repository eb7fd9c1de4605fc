#include "search/judging_pool.h"

#include <algorithm>
#include <system_error>

namespace plovik {

JudgingPool::JudgingPool(const OpenFolder& folder, const std::vector<std::string>& names,
                         const JudgingOptions& options, SearchObserver& observer)
    : folder_(folder),
      names_(names),
      options_(options),
      observer_(observer),
      slots_(std::max<std::size_t>(options.depth, 1)) {
    threads_.reserve(options.threads);
    for (std::size_t count = 0; count < options.threads; ++count) {
        try {
            threads_.emplace_back(&JudgingPool::work, this);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (threads_.empty()) {
        inTurn_.emplace(folder_, options_.recordMatches, options_.blockSize, cancelled_);
    }
}

JudgingPool::~JudgingPool() {
    cancel();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void JudgingPool::cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    workAvailable_.notify_all();
    verdictIn_.notify_all();
    observer_.wakeUp();
}

std::optional<CandidateVerdict> JudgingPool::take(std::size_t index, const SearchTerms& terms) {
    if (inTurn_) {
        return takeInTurn(index, terms);
    }
    std::unique_lock lock(mutex_);
    release(index);
    publish(terms);
    while (!cancelled_) {
        Slot& slot = slotOf(index);
        if (slot.index == index && slot.judged) {
            if (slot.failure) {
                std::rethrow_exception(slot.failure);
            }
            if (slot.terms == terms_ || *slot.terms == *terms_) {
                return std::move(slot.verdict);
            }
            judgeAgainFrom(index);
        }
        awaited_ = index;
        wakeAt_ = std::min(index + kBatch, names_.size());
        runWaits_ = true;
        if (idleThreads_ > 0 && workLeft()) {
            workAvailable_.notify_all();
        }
        lock.unlock();
        observer_.waitForVerdict(*this);
        lock.lock();
        runWaits_ = false;
    }
    return std::nullopt;
}

std::optional<CandidateVerdict> JudgingPool::takeInTurn(std::size_t index,
                                                        const SearchTerms& terms) {
    CandidateVerdict verdict = inTurn_->judge(names_[index], terms);
    if (cancelled_) {
        return std::nullopt;
    }
    return verdict;
}

// The slots of the candidates before `index` are free again; the threads that wait for room are
// woken once there is room for a good many files.
void JudgingPool::release(std::size_t index) {
    taken_ = index;
    if (idleThreads_ > 0 && next_ < names_.size() && taken_ + slots_.size() - next_ >= kBatch) {
        workAvailable_.notify_all();
    }
}

void JudgingPool::publish(const SearchTerms& terms) {
    if (!terms_ || *terms_ != terms) {
        terms_ = std::make_shared<const SearchTerms>(terms);
    }
}

// Every verdict from `index` on that was made with other terms than the published ones would be
// judged again at its turn anyway: they are all judged again now, side by side.
void JudgingPool::judgeAgainFrom(std::size_t index) {
    for (std::size_t later = index; later < next_; ++later) {
        Slot& slot = slotOf(later);
        if (slot.judged && *slot.terms != *terms_) {
            slot.judged = false;
            again_.push_back(later);
        }
    }
    judged_ = index;
    workAvailable_.notify_all();
}

// Nothing is judged before the run has published its first terms.
bool JudgingPool::workLeft() const {
    return terms_ && (!again_.empty() || (next_ < names_.size() && next_ < taken_ + slots_.size()));
}

// The run is woken once a batch of verdicts is in, or sooner when the threads can do no more
// before it takes what is there (no room, or no names left).
bool JudgingPool::waitIsOver() const {
    return cancelled_ || judged_ >= wakeAt_ || (judged_ > awaited_ && !workLeft());
}

bool JudgingPool::over() {
    const std::lock_guard lock(mutex_);
    return waitIsOver();
}

void JudgingPool::block() {
    std::unique_lock lock(mutex_);
    verdictIn_.wait(lock, [this] { return waitIsOver(); });
}

void JudgingPool::work() {
    CandidateJudge judge(folder_, options_.recordMatches, options_.blockSize, cancelled_);
    std::unique_lock lock(mutex_);
    while (true) {
        ++idleThreads_;
        workAvailable_.wait(lock, [this] { return cancelled_ || workLeft(); });
        --idleThreads_;
        if (cancelled_) {
            return;
        }
        const std::size_t index = claim();
        std::shared_ptr<const SearchTerms> terms = terms_;
        lock.unlock();
        CandidateVerdict verdict;
        std::exception_ptr failure;
        try {
            verdict = judge.judge(names_[index], *terms);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        store(index, std::move(verdict), std::move(terms), failure);
    }
}

// What is to be judged again comes first: the run is waiting for it.
std::size_t JudgingPool::claim() {
    if (!again_.empty()) {
        const std::size_t index = again_.front();
        again_.pop_front();
        return index;
    }
    Slot& slot = slotOf(next_);
    slot.index = next_;
    slot.judged = false;
    return next_++;
}

void JudgingPool::store(std::size_t index, CandidateVerdict verdict,
                        std::shared_ptr<const SearchTerms> terms, std::exception_ptr failure) {
    Slot& slot = slotOf(index);
    slot.verdict = std::move(verdict);
    slot.terms = std::move(terms);
    slot.failure = failure;
    slot.judged = true;
    while (judged_ < next_ && slotOf(judged_).index == judged_ && slotOf(judged_).judged) {
        ++judged_;
    }
    if (runWaits_ && waitIsOver()) {
        runWaits_ = false;
        verdictIn_.notify_one();
        observer_.wakeUp();
    }
}

}  // namespace plovik
