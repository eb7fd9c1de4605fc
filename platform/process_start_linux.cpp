#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process_start.h"

namespace plovik {
namespace {

// Runs in the forked program: only async-signal-safe calls from here on. Any failure is reported
// through `errorPipe`, which closes by itself when the exec succeeds.
[[noreturn]] void execInFolder(const char* program, char* const argv[], const char* folder,
                               int errorPipe) {
    if (chdir(folder) == 0) {
        execv(program, argv);
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
    _exit(127);
}

// The intermediate process: starts the program and ends at once, so the program is handed to
// init, which reaps it.
[[noreturn]] void forkProgramAndExit(const char* program, char* const argv[], const char* folder,
                                     int errorPipe) {
    const pid_t pid = fork();
    if (pid == 0) {
        execInFolder(program, argv, folder, errorPipe);
    }
    if (pid < 0) {
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
    }
    _exit(0);
}

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Nothing when the pipe closes without a word from the forked side: the exec went through.
Result<void, int> readsNoError(int errorPipe) {
    int error = 0;
    ssize_t received;
    do {
        received = read(errorPipe, &error, sizeof error);
    } while (received < 0 && errno == EINTR);
    if (received == 0) {
        return {};
    }
    return received == sizeof error ? error : EIO;
}

}  // namespace

Result<void, int> startDetachedProcess(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       const std::string& workingFolder) {
    // Built before the fork: the forked side must not allocate.
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        return errno;
    }
    const pid_t intermediate = fork();
    const int forkError = errno;
    if (intermediate == 0) {
        close(errorPipe[0]);
        forkProgramAndExit(program.c_str(), argv.data(), workingFolder.c_str(), errorPipe[1]);
    }
    close(errorPipe[1]);
    if (intermediate > 0) {
        reap(intermediate);
    }
    Result<void, int> started = intermediate > 0 ? readsNoError(errorPipe[0]) : forkError;
    close(errorPipe[0]);
    return started;
}

}  // namespace plovik
