#pragma once

#include <string_view>

#include "platform/result.h"

namespace plovik {

// Standard output as the C library buffers it (line by line on a terminal), keeping the system's
// error number of the first write that failed: by the time the program ends, no call could tell
// it any more. Written from one thread at a time.
class StandardOutput {
  public:
    // False once a write has failed, this one or one before; nothing more is written then.
    bool write(std::string_view bytes);
    // Writes what is buffered now, so that a message on standard error comes after the lines
    // before it; false as write is.
    bool flush();

    // Writes what is still buffered and closes standard output, as a program does last: the error
    // number of the first write that failed, that of the close otherwise.
    [[nodiscard]] Result<void, int> close();

  private:
    void keepError();

    int error_ = 0;
};

}  // namespace plovik
