#include "support/hanging_mount.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

namespace plovik::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kDaemon = HANGING_FS_PATH;
constexpr auto kPatience = 10s;
constexpr long kFuseMagic = 0x65735546;

bool endsWithin(pid_t child, std::chrono::steady_clock::duration patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::waitpid(child, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The daemon, with `hold` as its standard input, its waiting calls in `room`/waiting and its
// messages in `room`/log.
pid_t startDaemon(std::vector<std::string> arguments, int hold, const TempFolder& room) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, hold, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, room.pathOf("waiting").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, room.pathOf("log").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t daemon = -1;
    const int failure = posix_spawn(&daemon, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failure));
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

HangingMount::HangingMount(const std::string& source, std::string_view word,
                           Interrupts interrupts)
    : path_(room_.pathOf("mount")) {
    room_.makeFolder("mount");
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the daemon's pipe");
    }
    std::vector<std::string> arguments = {std::string(kDaemon), source, std::string(word), path_};
    if (interrupts == Interrupts::EndTheCall) {
        arguments.emplace_back("interruptible");
    }
    hold_ = ends[1];
    try {
        daemon_ = startDaemon(arguments, ends[0], room_);
        ::close(ends[0]);
        waitUntilLive();
    } catch (...) {
        ::close(ends[0]);
        release();
        throw;
    }
}

void HangingMount::waitUntilLive() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    struct statfs mounted {};
    while (::statfs(path_.c_str(), &mounted) != 0 || mounted.f_type != kFuseMagic) {
        if (::waitpid(daemon_, nullptr, WNOHANG) == daemon_) {
            daemon_ = -1;
            throw std::runtime_error("hanging_fs ended: " + contentOf(room_.pathOf("log")));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("hanging_fs did not mount in time");
        }
        std::this_thread::sleep_for(5ms);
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
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (waitingCalls() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void HangingMount::release() {
    if (hold_ < 0) {
        return;
    }
    if (daemon_ > 0) {
        ::kill(daemon_, SIGUSR2);
    }
    ::close(hold_);
    hold_ = -1;
    // A daemon that hangs itself is killed, which ends its calls with ENOTCONN.
    if (daemon_ > 0 && !endsWithin(daemon_, kPatience)) {
        ::kill(daemon_, SIGKILL);
        ::waitpid(daemon_, nullptr, 0);
    }
    daemon_ = -1;
    // A daemon that ended before its own unmount leaves the mount behind.
    ::umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace plovik::testing
