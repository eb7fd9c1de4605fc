#include "platform/thread_group.h"

#include <system_error>

namespace plovik {

std::size_t ThreadGroup::start(std::size_t count, const std::function<void(std::size_t)>& work) {
    threads_.reserve(threads_.size() + count);
    for (std::size_t ordinal = 0; ordinal < count; ++ordinal) {
        try {
            threads_.emplace_back([this, work, ordinal] {
                try {
                    work(ordinal);
                } catch (...) {
                    fail(std::current_exception());
                }
                {
                    const std::lock_guard lock(mutex_);
                    ++ended_;
                }
                threadEnded_.notify_all();
            });
        } catch (const std::system_error&) {
            return ordinal;
        }
    }
    return count;
}

void ThreadGroup::join() {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool ThreadGroup::joinWithin(std::chrono::milliseconds limit) {
    {
        std::unique_lock lock(mutex_);
        if (!threadEnded_.wait_for(lock, limit, [this] { return ended_ == threads_.size(); })) {
            return false;
        }
    }
    join();
    return true;
}

std::exception_ptr ThreadGroup::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void ThreadGroup::fail(std::exception_ptr failure) {
    {
        const std::lock_guard lock(mutex_);
        if (!failure_) {
            failure_ = std::move(failure);
        }
    }
    if (onFailure_) {
        onFailure_();
    }
}

}  // namespace plovik
