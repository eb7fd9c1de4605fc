#include <cerrno>
#include <cstdio>

#include "platform/standard_output.h"

namespace plovik {

void StandardOutput::keepError() {
    if (error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
}

// The C library marks the stream at the write that fails, while errno still tells why.
bool StandardOutput::write(std::string_view bytes) {
    if (error_ != 0) {
        return false;
    }
    errno = 0;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (std::ferror(stdout) != 0) {
        keepError();
        return false;
    }
    return true;
}

bool StandardOutput::flush() {
    if (error_ != 0) {
        return false;
    }
    errno = 0;
    if (std::fflush(stdout) != 0) {
        keepError();
        return false;
    }
    return true;
}

Result<void, int> StandardOutput::close() {
    static_cast<void>(flush());
    errno = 0;
    if (std::fclose(stdout) != 0) {
        keepError();
    }
    if (error_ != 0) {
        return error_;
    }
    return {};
}

}  // namespace plovik
