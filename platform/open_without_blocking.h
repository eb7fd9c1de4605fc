#pragma once

#include <sys/stat.h>

namespace plovik {

// Opens `name` of the folder `folder` (AT_FDCWD for a path) for reading without waiting: a FIFO or
// a device put where a file was expected would otherwise hold the open, and the program, for
// good. What it opened is described in `status`; -1 with errno set on failure. The descriptor
// stays in non-blocking mode, which reads of a plain file ignore: read only what `status` says is
// a plain file.
int openWithoutBlocking(int folder, const char* name, struct stat& status);

}  // namespace plovik
