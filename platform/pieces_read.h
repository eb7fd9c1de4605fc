#pragma once

#include <cstddef>

namespace plovik {

// Reads the first `size` bytes of the open file `descriptor` into `into`, a large file in pieces
// side by side, one thread to a piece up to the cores this process may run on: copying from the
// page cache keeps a core busy, and whoever reads a large file whole waits for the copy. Gives
// how many bytes from the start were read; fewer than `size` once a read fails or the file is
// shorter than that.
std::size_t readInPieces(int descriptor, char* into, std::size_t size);

}  // namespace plovik
