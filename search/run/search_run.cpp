#include "search/run/search_run.h"

#include <chrono>
#include <exception>
#include <utility>

#include "search/run/run_control.h"
#include "search/run/run_work.h"

namespace plovik {
namespace {

void endWith(RunControl& control, SearchSink& sink, IoError error) {
    control.markEnding();
    sink.ended({.stopped = false, .error = std::move(error)});
}

// The end is told whatever happens before it, and nothing after it. What the run holds is let go
// before the end is told, unless the system holds a thread up: that is let go last, when `work`
// goes. Once the end is told, what the run read goes into the header library: neither the window
// nor the next run waits for that.
void runOnItsThread(RunWork& work, RunControl& control, SearchSink& sink) {
    RunEnd end;
    try {
        sink.started();
        end = work.run();
        work.letGo();
    } catch (...) {
        end = {.stopped = false, .error = ioErrorOf(std::current_exception())};
    }
    control.markEnding();
    try {
        sink.ended(end);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a sink that cannot take the end has no other
    }
    try {
        work.keepWhatWasRead(end);
    } catch (...) {  // NOLINT(bugprone-empty-catch): what cannot be kept is read again next time
    }
}

}  // namespace

// A run that has told its end only keeps what it read, which takes a moment: the program's exit
// waits for that, so that the next start finds it, but not for a run that is still going, which
// a file system may hold up.
SearchRun::~SearchRun() {
    constexpr std::chrono::seconds kWaitForKeeping{2};
    if (control_ && control_->isEnding()) {
        static_cast<void>(thread_.endsWithin(kWaitForKeeping));
    }
    requestStop();
}

// The thread holds what it uses, the control, the request and the sink, so that it may end after
// this object. Only a run that could not begin (no memory for its work) fails on the thread.
bool SearchRun::start(SearchRequest request, const std::shared_ptr<SearchSink>& sink) {
    if (isRunning()) {
        return false;
    }
    auto control = std::make_shared<RunControl>();
    control_ = control;
    thread_ = WorkerThread(
        [control, request = std::move(request), sink]() mutable {
            RunWork work(std::move(request), *sink, *control);
            runOnItsThread(work, *control, *sink);
        },
        [control, sink](const std::exception_ptr& failure) {
            endWith(*control, *sink, ioErrorOf(failure));
        });
    if (!thread_.started()) {
        endWith(*control, *sink, ioErrorFromErrno(thread_.startError().value()));
    }
    return true;
}

void SearchRun::requestStop() {
    if (control_) {
        control_->requestStop();
    }
}

bool SearchRun::isRunning() const {
    return control_ && !control_->isEnding();
}

void SearchRun::waitUntilEnded() {
    thread_.join();
}

}  // namespace plovik
