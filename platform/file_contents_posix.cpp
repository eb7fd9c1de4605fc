#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/file_contents.h"
#include "platform/file_descriptor.h"
#include "platform/open_without_blocking.h"
#include "platform/symlink_target.h"
#include "platform/unique_name.h"
#include "platform/write_all.h"

namespace plovik {
namespace {

// As the system itself follows links before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

// The folder part of `path` with its trailing separator; "./" for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t separator = path.rfind('/');
    return separator == std::string::npos ? "./" : path.substr(0, separator + 1);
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

// What a save writes to: the file itself, or the file that its chain of links ends at.
Result<std::string, int> linkedFile(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::optional<std::string> target = symlinkTarget(path);
        if (!target) {
            return path;
        }
        path = target->starts_with('/') ? *std::move(target) : folderOf(path) + *target;
    }
    return ELOOP;
}

// The bytes go in with the permissions they are to have, and are on the disk before the file
// gets its name.
Result<void, int> writeContent(int descriptor, mode_t mode, std::string_view bytes) {
    if (::fchmod(descriptor, mode) != 0) {
        return errno;
    }
    if (auto done = writeAllAt(descriptor, bytes, 0); !done) {
        return done;
    }
    if (::fsync(descriptor) != 0) {
        return errno;
    }
    return {};
}

// The new content before it replaces the file: an unnamed file until it is complete, or, where
// the file system has none, a named temporary file that is removed on failure.
struct Replacement {
    Replacement(int descriptor, std::string path)
        : file(descriptor), temporaryPath(std::move(path)) {}

    FileDescriptor file;
    std::string temporaryPath;  // empty while the file has no name
};

Result<std::unique_ptr<Replacement>, int> createReplacement(const std::string& file) {
    // An unnamed file gets its name through /proc, which a confined system may lack.
    if (::access(kOwnDescriptors, X_OK) == 0) {
        const int unnamed = ::open(folderOf(file).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (unnamed >= 0) {
            return std::make_unique<Replacement>(unnamed, std::string());
        }
        // Without support for unnamed files the folder is taken for a file to create (EISDIR).
        if (errno != EOPNOTSUPP && errno != EISDIR) {
            return errno;
        }
    }
    int named = -1;
    auto temporaryPath = takeUniqueName(file + ".", [&named](const std::string& candidate) {
        named = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        return named >= 0;
    });
    if (!temporaryPath) {
        return temporaryPath.error();
    }
    return std::make_unique<Replacement>(named, *std::move(temporaryPath));
}

// Names the complete unnamed file beside `file`, under a name of its own, for the rename.
Result<void, int> nameUnnamedFile(Replacement& replacement, const std::string& file) {
    const std::string source =
        std::string(kOwnDescriptors) + "/" + std::to_string(replacement.file.get());
    auto name = takeUniqueName(file + ".", [&source](const std::string& candidate) {
        return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
    if (!name) {
        return name.error();
    }
    replacement.temporaryPath = *std::move(name);
    return {};
}

Result<void, int> completeReplacement(Replacement& replacement, const std::string& file,
                                      mode_t mode, std::string_view bytes) {
    if (auto done = writeContent(replacement.file.get(), mode, bytes); !done) {
        return done;
    }
    if (replacement.temporaryPath.empty()) {
        if (auto done = nameUnnamedFile(replacement, file); !done) {
            return done;
        }
    }
    if (auto done = replacement.file.close(); !done) {
        return done;
    }
    if (::rename(replacement.temporaryPath.c_str(), file.c_str()) != 0) {
        return errno;
    }
    replacement.temporaryPath.clear();
    return {};
}

// Without a new file, the old one takes the new content over its own.
Result<void, int> rewriteInPlace(const std::string& file, std::string_view bytes) {
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (out.get() < 0 || ::fstat(out.get(), &status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return EINVAL;
    }
    if (auto done = writeAllAt(out.get(), bytes, 0); !done) {
        return done;
    }
    if (::ftruncate(out.get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(out.get()) != 0) {
        return errno;
    }
    return out.close();
}

bool mayRewriteInPlace(int creationFailure, const std::string& file) {
    return (creationFailure == EACCES || creationFailure == EPERM) &&
           ::access(file.c_str(), W_OK) == 0;
}

// A rename is on the disk only once its folder is. A folder that cannot be flushed does not
// undo the save that has happened.
void flushFolder(const std::string& file) {
    const FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
}

}  // namespace

Result<std::string, int> readFileOrEmpty(const std::string& path, std::size_t sizeLimit) {
    struct stat status {};
    FileDescriptor file(openWithoutBlocking(AT_FDCWD, path.c_str(), status));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string();
        }
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    }
    if (static_cast<std::uint64_t>(status.st_size) > sizeLimit) {
        return EFBIG;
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
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(count) > sizeLimit) {
            return EFBIG;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

Result<void, int> replaceFile(const std::string& path, std::string_view bytes) {
    const auto linked = linkedFile(path);
    if (!linked) {
        return linked.error();
    }
    const std::string& file = *linked;
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
        return errno;
    }
    const mode_t mode = replacementMode(file);
    auto created = createReplacement(file);
    if (!created) {
        if (!mayRewriteInPlace(created.error(), file)) {
            return created.error();
        }
        return rewriteInPlace(file, bytes);
    }
    Replacement& replacement = **created;
    auto completed = completeReplacement(replacement, file, mode, bytes);
    if (!replacement.temporaryPath.empty()) {
        ::unlink(replacement.temporaryPath.c_str());
    }
    if (completed) {
        flushFolder(file);
    }
    return completed;
}

}  // namespace plovik
