#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/folder_changes.h"

namespace plovik {
namespace {

constexpr std::uint32_t kFileChanges =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE;
constexpr std::uint32_t kFolderChanges = IN_MOVE_SELF | IN_DELETE_SELF;
// Many notes a read: one note takes its name's length and 16 bytes.
constexpr std::size_t kDrainBufferSize = std::size_t{64} << 10;

// The kernel tells these whether asked for or not: the watch has gone, or its file system.
constexpr std::uint32_t kWatchGone = IN_IGNORED | IN_UNMOUNT;

FolderChanges::Change changeOf(const inotify_event& event, const char* name) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        return {.of = FolderChanges::Change::Of::kAll, .watch = event.wd, .name = {}};
    }
    if ((event.mask & (kFolderChanges | kWatchGone)) != 0 || event.len == 0) {
        return {.of = FolderChanges::Change::Of::kFolder, .watch = event.wd, .name = {}};
    }
    return {.of = FolderChanges::Change::Of::kFile, .watch = event.wd, .name = name};
}

}  // namespace

FolderChanges::FolderChanges() : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

// The folder is named by its open descriptor: its path may name another folder by now.
std::optional<FolderChanges::Watch> FolderChanges::watch(const OpenFolder& folder) {
    if (!isOpen() || !folder.isOpen()) {
        return std::nullopt;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(folder.descriptor_.get());
    const int watch =
        ::inotify_add_watch(descriptor_.get(), path.c_str(), kFileChanges | kFolderChanges);
    return watch >= 0 ? std::optional(watch) : std::nullopt;
}

void FolderChanges::unwatch(Watch watch) {
    static_cast<void>(::inotify_rm_watch(descriptor_.get(), watch));
}

// Each read gives whole notes; the queue is empty once a read finds nothing more. A read that
// fails otherwise may have lost notes.
std::vector<FolderChanges::Change> FolderChanges::drain() {
    std::vector<Change> changes;
    if (!isOpen()) {
        return changes;
    }
    alignas(inotify_event) std::array<char, kDrainBufferSize> buffer{};
    for (;;) {
        const ssize_t got = ::read(descriptor_.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            changes.push_back({.of = Change::Of::kAll, .watch = -1, .name = {}});
        }
        if (got <= 0) {
            return changes;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof(event));
            changes.push_back(changeOf(event, buffer.data() + at + sizeof(event)));
            at += static_cast<ssize_t>(sizeof(event) + event.len);
        }
    }
}

}  // namespace plovik
