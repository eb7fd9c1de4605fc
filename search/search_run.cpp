#include "search/search_run.h"

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "search/run_control.h"
#include "search/run_work.h"

namespace plovik {
namespace {

// A failure of the run itself, as the user is told it.
IoError errorOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return ioErrorFromErrno(ENOMEM);
    } catch (const std::system_error& error) {
        return ioErrorFromErrno(error.code().value());
    } catch (...) {
        return ioErrorFromErrno(EIO);
    }
}

// The end is told whatever happens before it, and nothing after it. What the run holds is let go
// before the end is told, unless the system holds a thread up: that is let go last, when `work`
// goes.
void runOnItsThread(RunControl& control, SearchRequest request, SearchSink& sink) {
    RunWork work(std::move(request), sink, control);
    RunEnd end;
    try {
        sink.started();
        end = work.run();
        work.letGo();
    } catch (...) {
        end = {.stopped = false, .error = errorOf(std::current_exception())};
    }
    control.markEnding();
    try {
        sink.ended(end);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a sink that cannot take the end has no other
    }
    control.markEnded();
}

}  // namespace

SearchRun::~SearchRun() {
    requestStop();
}

// The thread holds what it uses, the control, the request and the sink, and is not waited for.
bool SearchRun::start(SearchRequest request, std::shared_ptr<SearchSink> sink) {
    if (isRunning()) {
        return false;
    }
    auto control = std::make_shared<RunControl>();
    control_ = control;
    try {
        std::thread([control, request = std::move(request), sink]() mutable {
            runOnItsThread(*control, std::move(request), *sink);
        }).detach();
    } catch (const std::system_error& error) {
        control->markEnding();
        sink->ended({.stopped = false, .error = ioErrorFromErrno(error.code().value())});
        control->markEnded();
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

void SearchRun::waitUntilEnded() const {
    if (control_) {
        control_->waitUntilEnded();
    }
}

}  // namespace plovik
