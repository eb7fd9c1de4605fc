#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/open_without_blocking.h"
#include "platform/relative_path.h"
#include "platform/text_file_reader.h"

namespace plovik {
namespace {

// A run reads file after file: the buffer of the reader closed last serves the next one. The
// buffer is overwritten by every read, so it is never cleared.
thread_local ReadBuffer spareBuffer;

// A file system that cannot tell whether a read would wait: its files are read without asking.
std::atomic<bool> memoryReadsRefused = false;

// A name that the folder's listing gave may have gone, or become a link that leads nowhere, or a
// socket, which cannot be opened; a name too long for the system names no file either.
bool namesNoPlainFile(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR || errorNumber == ELOOP ||
           errorNumber == ENXIO || errorNumber == ENAMETOOLONG;
}

// Then the path is opened part by part: a link on its way may be one to a file, as its last part,
// and a path too long for one call is no name too long for each of its parts.
bool needsPartByPart(int errorNumber) {
    return errorNumber == ELOOP || errorNumber == ENOSYS || errorNumber == EPERM ||
           errorNumber == ENAMETOOLONG;
}

}  // namespace

// A file below the folder comes in one call when no link is on its way; otherwise its folder is
// opened part by part without following a link, and the file then as a file of the folder is.
int TextFileReader::openBelow(const OpenFolder& folder, const std::string& path,
                              const RelativePath& parts, struct stat& status) {
    const int descriptor = openBeneathWithoutLinks(folder.descriptor_.get(), path.c_str(), status);
    if (descriptor >= 0 || !needsPartByPart(errno)) {
        return descriptor;
    }
    const OpenFolder subfolder(folder, parts.folder);
    if (!subfolder.isOpen()) {
        errno = ENOENT;  // a link to a folder on the way, or no folder: the file is not there
        return -1;
    }
    return openWithoutBlocking(subfolder.descriptor_.get(), std::string(parts.name).c_str(),
                               status);
}

TextFileReader::Opened TextFileReader::openPlainFile(const OpenFolder& folder,
                                                     const std::string& name) {
    const std::optional<RelativePath> parts = splitRelativePath(name);
    if (!parts) {
        return {kNoPlainFile};
    }
    struct stat status {};
    const int descriptor = parts->folder.empty()
                               ? openWithoutBlocking(folder.descriptor_.get(), name.c_str(), status)
                               : openBelow(folder, name, *parts, status);
    if (descriptor < 0) {
        return namesNoPlainFile(errno) ? Opened{kNoPlainFile} : Opened{-1, 0, errno};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {kNoPlainFile};
    }
    return {descriptor, static_cast<std::uint64_t>(status.st_size), 0, identityOf(status)};
}

// A stream, not a file of known size: its size says nothing.
TextFileReader::Opened TextFileReader::openPath(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return {descriptor, 0, descriptor < 0 ? errno : 0};
}

TextFileReader::Opened TextFileReader::openStandardInput() {
    const int descriptor = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    return {descriptor, 0, descriptor < 0 ? errno : 0};
}

TextFileReader::TextFileReader(const std::string& path)
    : TextFileReader(openPath(path), kBlockSize) {}

TextFileReader TextFileReader::standardInput() {
    return {openStandardInput(), kBlockSize};
}

TextFileReader::TextFileReader(const OpenFolder& folder, const std::string& name,
                               std::size_t blockSize)
    : TextFileReader(openPlainFile(folder, name), blockSize) {}

TextFileReader::TextFileReader(Opened opened, std::size_t blockSize)
    : descriptor_(opened.descriptor),
      size_(opened.size),
      blockSize_(std::min(blockSize, kBlockSize)),
      identity_(opened.identity) {
    if (descriptor_.get() == kNoPlainFile) {
        return;
    }
    if (!descriptor_.isOpen()) {
        error_ = ioErrorFromErrno(opened.errorNumber);
        return;
    }
    buffer_ = spareBuffer ? std::move(spareBuffer) : makeReadBuffer(kBlockSize);
}

TextFileReader::~TextFileReader() {
    if (!spareBuffer) {
        spareBuffer = std::move(buffer_);
    }
}

ReadLease TextFileReader::leaseAgainstWriters() const {
    return ReadLease(descriptor_.get());
}

bool TextFileReader::exhausted() const {
    return !descriptor_.isOpen() || error_ || (size_ > 0 && served_ >= size_);
}

// The first block is asked for only as far as it is in memory: a file that is not tells that its
// reader waits for the disk, and then comes as any other. -1 when the file is still to be read.
ssize_t TextFileReader::firstReadFromMemory() {
    if (triedFromMemory_ || memoryReadsRefused.load(std::memory_order_relaxed)) {
        return -1;
    }
    triedFromMemory_ = true;
    iovec block{buffer_.get(), blockSize_};
    const ssize_t count = ::preadv2(descriptor_.get(), &block, 1, -1, RWF_NOWAIT);
    if (count < 0) {
        waitsForTheDisk_ = errno == EAGAIN;
        if (errno == EOPNOTSUPP) {
            memoryReadsRefused.store(true, std::memory_order_relaxed);
        }
        return -1;
    }
    return count;
}

std::string_view TextFileReader::nextBlock() {
    if (exhausted()) {
        return {};
    }
    ssize_t count = firstReadFromMemory();
    while (count < 0) {
        count = ::read(descriptor_.get(), buffer_.get(), blockSize_);
        if (count >= 0 || errno != EINTR) {
            break;
        }
    }
    if (count < 0) {
        error_ = ioErrorFromErrno(errno);
        return {};
    }
    served_ += static_cast<std::uint64_t>(count);
    return {buffer_.get(), static_cast<std::size_t>(count)};
}

}  // namespace plovik
