#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/pieces_read.h"
#include "platform/thread_group.h"
#include "platform/usable_cores.h"

namespace plovik {
namespace {

// Below this a piece is copied sooner than a thread is started for it.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

std::size_t readAt(int descriptor, char* into, std::size_t size, std::size_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count =
            ::pread(descriptor, into + done, size - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    return done;
}

}  // namespace

// The bytes read count up to the first piece that came short. A piece whose thread could not be
// made is read by the calling thread.
std::size_t readInPieces(int descriptor, char* into, std::size_t size) {
    const std::size_t pieces = std::clamp(size / kPieceSize, std::size_t{1}, usableCores());
    const std::size_t pieceSize = (size + pieces - 1) / pieces;
    const auto startOf = [&](std::size_t piece) { return std::min(piece * pieceSize, size); };
    const auto lengthOf = [&](std::size_t piece) {
        return std::min(pieceSize, size - startOf(piece));
    };
    std::vector<std::size_t> read(pieces, 0);
    const auto readPiece = [&](std::size_t piece) {
        read[piece] = readAt(descriptor, into + startOf(piece), lengthOf(piece), startOf(piece));
    };
    ThreadGroup others;
    const std::size_t started =
        others.start(pieces - 1, [&readPiece](std::size_t ordinal) { readPiece(ordinal + 1); });
    readPiece(0);
    for (std::size_t piece = started + 1; piece < pieces; ++piece) {
        readPiece(piece);
    }
    others.join();
    std::size_t total = 0;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        total += read[piece];
        if (read[piece] < lengthOf(piece)) {
            break;
        }
    }
    return total;
}

}  // namespace plovik
