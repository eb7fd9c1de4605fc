#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace plovik::testing {

// Runs `check` in a child process that the system ends after `seconds`, so that a check that
// blocks for good fails instead of hanging the suite. True when `check` returned true in time.
inline bool passesWithin(unsigned seconds, const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace plovik::testing
