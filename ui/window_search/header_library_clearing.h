#pragma once

namespace plovik {

class HeaderLibrary;

// Empties `library` on a thread of its own, so that a folder on a slow disk holds up neither the
// window nor the program's exit; nothing is told when it is done. A run going on may still write
// its library after the clear: it holds only what that run read, as exact as any other.
void clearInBackground(HeaderLibrary library);

}  // namespace plovik
