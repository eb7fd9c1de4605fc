#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_file_reader.h"

namespace plovik {

TextFileReader::TextFileReader(const std::string& path)
    : TextFileReader(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

TextFileReader::TextFileReader(const OpenFolder& folder, const std::string& name)
    : TextFileReader(::openat(folder.descriptor_, name.c_str(), O_RDONLY | O_CLOEXEC)) {}

TextFileReader::TextFileReader(int openResult) : descriptor_(openResult) {
    if (descriptor_ < 0) {
        error_ = ioErrorFromErrno(errno);
        return;
    }
    // The buffer is overwritten by every read, so it is never cleared.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
}

TextFileReader::~TextFileReader() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::string_view TextFileReader::nextBlock() {
    if (descriptor_ < 0 || error_) {
        return {};
    }
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer_.get(), kBlockSize);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        error_ = ioErrorFromErrno(errno);
        return {};
    }
    return {buffer_.get(), static_cast<std::size_t>(count)};
}

}  // namespace plovik
