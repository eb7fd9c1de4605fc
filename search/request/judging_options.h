#pragma once

#include <cstddef>

#include "platform/text_file_reader.h"

namespace plovik {

class RunLibrary;

// How a run judges its candidates' files.
struct JudgingOptions {
    // Threads that look up, open, read and judge the files ahead of the run, in any order; with
    // none, each file is judged in turn on the run's own thread.
    std::size_t threads = 0;
    // Of those, how many judge while the files come from memory (0: all of them); the others
    // join once a read waits for the disk. Threads beyond the cores only take turns on them,
    // which costs time, but many reads in flight are what makes a disk fast.
    std::size_t threadsWhileInMemory = 0;
    // At most this many candidates are judged and not yet taken by the run. A verdict holds no
    // more of its file than the values asked for, so many cost little; they keep the threads
    // busy past a long file.
    std::size_t depth = 512;
    std::size_t blockSize = TextFileReader::kBlockSize;
    bool recordMatches = false;  // a hit carries the value that decided it
    // A hit carries its file's first values (see FirstValues); with an empty key, every
    // candidate is judged for them.
    bool recordValues = false;
    // Each name is asked for before it is opened, so that what is no plain file (a FIFO, a
    // device) is never opened at all; needless for names that a listing has just given.
    bool lookUpFirst = true;
    // Kept values that a file whose identity is unchanged is judged by without reading it; with
    // none, every file is read.
    RunLibrary* library = nullptr;
};

}  // namespace plovik
