#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_contents.h"

namespace plovik {
namespace {

// Closes the descriptor it holds when it goes out of scope.
class OpenFile {
  public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    int get() const { return descriptor_; }

    // Closing can report a late write error, so the writer asks for it.
    std::optional<int> close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? std::nullopt : std::optional<int>(errno);
    }

  private:
    int descriptor_;
};

std::optional<int> writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions the replacement gets: the old file's, or those of a newly created file.
mode_t replacementMode(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        return old.st_mode & 0777;
    }
    return 0666 & ~currentUmask();
}

std::optional<int> writeTemporary(OpenFile& file, mode_t mode, std::string_view bytes) {
    if (::fchmod(file.get(), mode) != 0) {
        return errno;
    }
    if (const auto failure = writeAll(file.get(), bytes)) {
        return failure;
    }
    if (::fsync(file.get()) != 0) {
        return errno;
    }
    return file.close();
}

}  // namespace

std::variant<std::string, int> readFileOrEmpty(const std::string& path) {
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string();
        }
        return errno;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<int> replaceFile(const std::string& path, std::string_view bytes) {
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        return errno;
    }
    const mode_t mode = replacementMode(path);
    std::string temporaryPath = path + ".XXXXXX";
    OpenFile file(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return errno;
    }
    auto failure = writeTemporary(file, mode, bytes);
    if (!failure && ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    if (failure) {
        ::unlink(temporaryPath.c_str());
    }
    return failure;
}

}  // namespace plovik
