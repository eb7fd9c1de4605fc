#pragma once

#include <utility>

namespace plovik {

// A read lease on an open file. The kernel grants it only while no process has the file open for
// writing, and a process that opens the file for writing then breaks it, its open waiting until
// the lease is let go: bytes read while the lease holds were not being written. So it is held for
// one read and let go at once: it ends with the descriptor's close, which costs no call of its own,
// or earlier by `release`.
class ReadLease {
  public:
    enum class Taken {
        kHeld,
        kRefusedWhileWritten,  // some process has the file open for writing
        kUnavailable,  // the user may not lease the file (another's), or its file system has none
    };

    // Tries to take a lease on `descriptor`, a file opened for reading.
    explicit ReadLease(int descriptor);
    ReadLease(ReadLease&& other) noexcept
        : descriptor_(other.descriptor_),
          taken_(std::exchange(other.taken_, Taken::kUnavailable)) {}
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    ReadLease& operator=(ReadLease&&) = delete;

    Taken taken() const { return taken_; }
    // True when the lease was taken, has not been let go, and no process has opened the file for
    // writing since.
    bool stillHeld() const;
    // Lets go of it now, so that a writer waiting for it goes on.
    void release();
    // `release` was called: a writer may have gone on since.
    bool released() const { return released_; }

  private:
    int descriptor_;
    Taken taken_;
    bool released_ = false;
};

}  // namespace plovik
