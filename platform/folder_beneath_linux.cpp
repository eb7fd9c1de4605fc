#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/folder_beneath.h"

namespace plovik {
namespace {

constexpr int kFolderFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A folder on the way is only walked through: it needs no read permission.
constexpr int kWayFlags = O_PATH | kFolderFlags;

// The C library of the day has no wrapper for the call.
int openInOneCall(int folder, const char* path, int flags) {
    open_how how{};
    how.flags = static_cast<unsigned>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, folder, path, &how, sizeof how));
}

// ENOSYS, or EPERM under a filter, where the system has no call that checks every part.
int openPartByPart(int folder, std::string_view path, int flags) {
    FileDescriptor way;
    int from = folder;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part(path.substr(start, end - start));
        if (end == path.size()) {
            return ::openat(from, part.c_str(), flags);
        }
        way = FileDescriptor(::openat(from, part.c_str(), kWayFlags));
        if (!way.isOpen()) {
            return -1;
        }
        from = way.get();
        start = end + 1;
    }
}

int openPiece(int folder, const char* piece, int flags) {
    if (std::strchr(piece, '/') == nullptr) {
        return ::openat(folder, piece, flags);
    }
    const int opened = openInOneCall(folder, piece, flags);
    if (opened >= 0 || (errno != ENOSYS && errno != EPERM)) {
        return opened;
    }
    return openPartByPart(folder, piece, flags);
}

}  // namespace

// Each piece is as many whole parts as one call takes, the last piece as it stands.
int openFolderBeneath(int folder, const char* path, int flags) {
    FileDescriptor way;
    int from = folder;
    for (std::size_t size = std::strlen(path); size >= PATH_MAX;) {
        const std::string_view rest(path, size);
        const std::size_t end = rest.rfind('/', PATH_MAX - 1);
        if (end == std::string_view::npos || end == 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        way = FileDescriptor(openPiece(from, std::string(rest.substr(0, end)).c_str(), kWayFlags));
        if (!way.isOpen()) {
            return -1;
        }
        from = way.get();
        path += end + 1;
        size -= end + 1;
    }
    return openPiece(from, path, flags | kFolderFlags);
}

}  // namespace plovik
