#include "support/hanging_mount.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "support/comes_true_within.h"

namespace plovik::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kDaemon = HANGING_FS_PATH;
constexpr auto kPatience = 10s;

bool isLive(const std::string& mountPoint) {
    struct statfs mounted {};
    return ::statfs(mountPoint.c_str(), &mounted) == 0 && mounted.f_type == FUSE_SUPER_MAGIC;
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The daemon, with its waiting calls in `room`/waiting and its messages in `room`/log. It is
// released too when the calling thread ends, whatever way, so that a test that dies leaves neither
// a daemon nor a mount behind. Only what is safe between fork and exec runs in the child.
pid_t startDaemon(std::vector<std::string> arguments, const TempFolder& room) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string waiting = room.pathOf("waiting");
    const std::string log = room.pathOf("log");
    const pid_t parent = ::getpid();
    const pid_t daemon = ::fork();
    if (daemon == 0) {
        const int out = ::open(waiting.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // The test's own descriptors are closed, so that no pipe of its stays open in the daemon.
        if (::prctl(PR_SET_PDEATHSIG, SIGUSR2) == 0 && ::getppid() == parent && out >= 0 &&
            err >= 0 && ::dup2(out, STDOUT_FILENO) >= 0 && ::dup2(err, STDERR_FILENO) >= 0 &&
            ::close_range(STDERR_FILENO + 1, ~0U, 0) == 0) {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    if (daemon < 0) {
        throw std::runtime_error(std::string("cannot start hanging_fs: ") + std::strerror(errno));
    }
    return daemon;
}

}  // namespace

const std::optional<std::string>& HangingMount::whyUnavailable() {
    static const std::optional<std::string> why = []() -> std::optional<std::string> {
        if (kDaemon.empty()) {
            return "hanging_fs was not built: libfuse3 (pkg-config fuse3) was not found";
        }
        try {
            const TempFolder empty;
            const HangingMount probe(empty.path(), "hang");
            return std::nullopt;
        } catch (const std::exception& failure) {
            return std::string("no FUSE file system can be mounted here: ") + failure.what();
        }
    }();
    return why;
}

HangingMount::HangingMount(const std::string& source, std::string_view word, Interrupts interrupts,
                           Lookups lookups)
    : path_(room_.pathOf("mount")) {
    room_.makeFolder("mount");
    std::vector<std::string> arguments = {std::string(kDaemon), source, std::string(word), path_};
    if (interrupts == Interrupts::EndTheCall) {
        arguments.emplace_back("interruptible");
    }
    if (lookups == Lookups::Held) {
        arguments.emplace_back("lookups");
    }
    daemon_ = startDaemon(arguments, room_);
    try {
        waitUntilLive();
    } catch (...) {
        release();
        throw;
    }
}

void HangingMount::waitUntilLive() {
    bool ended = false;
    const bool live = comesTrueWithin(kPatience, [&] {
        ended = ::waitpid(daemon_, nullptr, WNOHANG) == daemon_;
        return ended || isLive(path_);
    });
    if (ended) {
        daemon_ = -1;
        throw std::runtime_error("hanging_fs ended: " + contentOf(room_.pathOf("log")));
    }
    if (!live) {
        throw std::runtime_error("hanging_fs did not mount in time");
    }
}

std::size_t HangingMount::waitingCalls() const {
    std::ifstream calls(room_.pathOf("waiting"));
    std::size_t count = 0;
    for (std::string line; std::getline(calls, line);) {
        ++count;
    }
    return count;
}

bool HangingMount::waitForWaitingCalls(std::size_t count) const {
    return comesTrueWithin(kPatience, [&] { return waitingCalls() >= count; });
}

void HangingMount::release() {
    if (daemon_ < 0) {
        return;
    }
    ::kill(daemon_, SIGUSR2);
    // A daemon that hangs itself is killed, which ends its calls with ENOTCONN.
    if (!comesTrueWithin(kPatience, [&] { return ::waitpid(daemon_, nullptr, WNOHANG) != 0; })) {
        ::kill(daemon_, SIGKILL);
        ::waitpid(daemon_, nullptr, 0);
    }
    daemon_ = -1;
    // A daemon that ended before its own unmount leaves the mount behind.
    ::umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace plovik::testing
