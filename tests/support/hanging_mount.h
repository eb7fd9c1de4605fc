#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace plovik::testing {

// A view of a source folder through a FUSE file system of the test's own (hanging_fs.cpp), as on
// a share that stopped answering: every entry appears as it is, but listing a folder named `word`
// and reading a file whose name starts with `word` wait until the mount is released. Other calls,
// in other folders or files, go on meanwhile. Needs the right to mount (root, or fusermount3).
// The mount is released too when the thread that made it ends, even by a crash: make and release
// it on the same thread.
class HangingMount {
  public:
    // Whether a waiting call ends when its caller is interrupted: a signal, or its process ending.
    enum class Interrupts {
        // The call waits on regardless, as on a disk that stopped answering: a process with a
        // thread in it does not end, not even when killed, until the mount is released (by
        // release(), or by the end of the thread that made it).
        Ignored,
        // The call ends with EINTR, as on a network share that a signal may break off.
        EndTheCall,
    };

    // Whether looking up an entry named `word` (a stat of it, or of any path through it) waits
    // too, as it does on a share that holds every call.
    enum class Lookups { Answered, Held };

    // Why no such mount can be made here, or nothing when one can: tried once, by a mount.
    static const std::optional<std::string>& whyUnavailable();

    // Mounts the view of `source` and returns once it is live; throws std::runtime_error, with
    // the daemon's own message, when it does not come up.
    HangingMount(const std::string& source, std::string_view word,
                 Interrupts interrupts = Interrupts::Ignored, Lookups lookups = Lookups::Answered);
    ~HangingMount() { release(); }
    HangingMount(const HangingMount&) = delete;
    HangingMount& operator=(const HangingMount&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Whether `count` calls, or more, have begun to wait since the mount, within a generous time.
    [[nodiscard]] bool waitForWaitingCalls(std::size_t count) const;

    // Lets every waiting call go on and return (with what it asked for, or with an error once
    // the mount is gone), unmounts and reaps the daemon. Does nothing the second time.
    void release();

  private:
    void waitUntilLive();
    std::size_t waitingCalls() const;

    TempFolder room_;  // the mount point and the daemon's messages
    std::string path_;
    pid_t daemon_ = -1;
};

}  // namespace plovik::testing
