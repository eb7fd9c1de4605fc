#pragma once

#include <string_view>

namespace plovik {

// Where the scanner takes a file's bytes from, a block at a time.
class BlockSource {
  public:
    virtual ~BlockSource() = default;

    // The next bytes of the file, valid until the next call; empty once the file is exhausted.
    // A source that fails to read ends the file there and keeps the error for its owner.
    virtual std::string_view nextBlock() = 0;

    // True once a read has failed: the bytes served until then are all the file gives.
    virtual bool failed() const { return false; }

    // True when the bytes served so far are the whole file: the next block would be empty. A
    // source that cannot tell says false.
    virtual bool exhausted() const { return false; }
};

}  // namespace plovik
