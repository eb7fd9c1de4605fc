#pragma once

#include <sys/stat.h>

namespace plovik {

// Opens `name` of the folder `folder` (AT_FDCWD for a path) for reading without waiting: a FIFO or
// a device put where a file was expected would otherwise hold the open, and the program, for
// good. What it opened is described in `status`; -1 with errno set on failure. The descriptor
// stays in non-blocking mode, which reads of a plain file ignore: read only what `status` says is
// a plain file.
int openWithoutBlocking(int folder, const char* name, struct stat& status);

// As openWithoutBlocking, for a path below `folder` that may lead through no link at all, the
// last part included, nor out of the folder: the system checks each part as it goes, in the one
// call. ELOOP when a link is on the way, ENOSYS (or EPERM under a filter) where the system has no
// such call: the caller then opens the path part by part.
int openBeneathWithoutLinks(int folder, const char* path, struct stat& status);

}  // namespace plovik
