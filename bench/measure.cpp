// Runs a command and writes what it cost to FIGURES, as the kernel counted it: wall-clock
// nanoseconds, user and system CPU microseconds, and the most memory it held resident in KiB, on
// one line. The command's own output is left as it is.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdint>
#include <cstdio>

extern char** environ;

namespace {

std::int64_t nowNs() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

std::int64_t microseconds(const timeval& time) {
    return std::int64_t{time.tv_sec} * 1000000 + time.tv_usec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: measure FIGURES COMMAND [ARGUMENT...]\n", stderr);
        return 64;
    }
    const std::int64_t start = nowNs();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 127;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 1;
    }
    const std::int64_t wall = nowNs() - start;
    std::FILE* figures = std::fopen(argv[1], "w");
    if (figures == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(figures, "%lld %lld %lld %ld\n", static_cast<long long>(wall),
                 static_cast<long long>(microseconds(usage.ru_utime)),
                 static_cast<long long>(microseconds(usage.ru_stime)), usage.ru_maxrss);
    std::fclose(figures);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
