#pragma once

namespace plovik {

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the
// program opens later takes its place and gets what was meant for the terminal. Each is opened for
// the other direction (0 for writing, 1 and 2 for reading), so that using it still fails as a
// closed one would: a program that writes to a closed standard output is told so. False when one
// is closed and /dev/null cannot be opened.
[[nodiscard]] bool openClosedStandardDescriptors();

}  // namespace plovik
