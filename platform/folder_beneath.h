#pragma once

namespace plovik {

// Opens the folder `path` below `folder`: bare names joined by '/' (see splitRelativePath). No
// part may be a link, the last one included, so that what is opened is a folder of `folder`'s
// own tree, whatever was put in a part's place since it was listed. However many parts, it costs
// one call where the system checks each part as it walks, and one call per part where it has no
// such call; a path longer than one call takes is opened a piece at a time, each piece from the
// one before. `flags` are those of the folder's own open (O_RDONLY or O_PATH); -1 with errno set
// on failure.
int openFolderBeneath(int folder, const char* path, int flags);

}  // namespace plovik
