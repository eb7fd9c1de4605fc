#pragma once

#include <sys/stat.h>

namespace plovik {

// Opens `name` of the folder `folder` (AT_FDCWD for a path) for reading without waiting: a FIFO or
// a device put where a file was expected would otherwise hold the open, and the program, for
// good. The descriptor comes back in blocking mode, with what it opened described in `status`;
// -1 with errno set on failure.
int openWithoutBlocking(int folder, const char* name, struct stat& status);

}  // namespace plovik
