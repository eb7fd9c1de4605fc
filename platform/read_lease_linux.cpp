#include <fcntl.h>

#include <cerrno>
#include <csignal>

#include "platform/read_lease.h"

namespace plovik {

// A writer's open tells the lease holder by a signal, SIGIO unless the file names another, and
// SIGIO would end the process: SIGURG, which nobody here handles, is ignored by default. That the
// lease breaks is read from the lease itself.
ReadLease::ReadLease(int descriptor) : descriptor_(descriptor) {
    if (::fcntl(descriptor_, F_SETSIG, SIGURG) != 0) {
        taken_ = Taken::kUnavailable;
    } else if (::fcntl(descriptor_, F_SETLEASE, F_RDLCK) == 0) {
        taken_ = Taken::kHeld;
    } else {
        taken_ = errno == EAGAIN ? Taken::kRefusedWhileWritten : Taken::kUnavailable;
    }
}

void ReadLease::release() {
    if (taken_ == Taken::kHeld && !released_) {
        ::fcntl(descriptor_, F_SETLEASE, F_UNLCK);
        released_ = true;
    }
}

// A lease being broken reads as the lease it is being broken to, here none.
bool ReadLease::stillHeld() const {
    return taken_ == Taken::kHeld && !released_ && ::fcntl(descriptor_, F_GETLEASE) == F_RDLCK;
}

}  // namespace plovik
