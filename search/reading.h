#pragma once

namespace plovik {

// When a run reads its candidates' files.
enum class Reading {
    InTurn,  // each file when its turn comes
    // A few files ahead, on a thread of their own: the system's work for the next files is then
    // done while the run scans one and handles its events. Handing the files over costs more
    // than it saves where the run only scans.
    Ahead,
};

}  // namespace plovik
