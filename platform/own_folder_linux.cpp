#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_identity.h"
#include "platform/open_folder.h"
#include "platform/own_folder.h"
#include "platform/pieces_read.h"
#include "platform/unique_name.h"
#include "platform/write_all.h"

namespace plovik {
namespace {

constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

// What the user alone may change: a file of another user, or one that others may write, may
// have been put there or be changed by them.
bool isTheUsersAlone(const struct stat& status) {
    return status.st_uid == ::geteuid() && (status.st_mode & kWritableByOthers) == 0;
}

// The folders above are the user's own way to the folder and may well be links; only the last
// step is checked, when the folder is opened.
void makeMissingFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), S_IRWXU);
    }
    ::mkdir(path.c_str(), S_IRWXU);
}

}  // namespace

std::shared_ptr<const OwnFolder> OwnFolder::open(const std::string& path, bool create) {
    if (create) {
        makeMissingFolders(path);
    }
    FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!folder.isOpen() || ::fstat(folder.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        !isTheUsersAlone(status)) {
        return nullptr;
    }
    return std::shared_ptr<const OwnFolder>(new OwnFolder(std::move(folder)));
}

OwnFolder::OwnFolder(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

std::vector<OwnFolder::PlainFile> OwnFolder::plainFiles() const {
    std::vector<PlainFile> files;
    // The listing owns the descriptor it is given, and this folder keeps its own.
    const int copy = ::openat(descriptor_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (listing == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return files;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        if (::fstatat(descriptor_.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            files.push_back({entry->d_name, identityOf(status).modifiedNs,
                             static_cast<std::uint64_t>(status.st_size)});
        }
    }
    ::closedir(listing);
    return files;
}

// A FIFO in the file's place is opened without waiting for a writer, then passed over.
std::optional<OwnFolder::Contents> OwnFolder::readAndTouch(std::string_view name,
                                                           std::uint64_t maxSize) const {
    if (!isBareName(name)) {
        return std::nullopt;
    }
    const FileDescriptor file(::openat(descriptor_.get(), std::string(name).c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !isTheUsersAlone(status) || static_cast<std::uint64_t>(status.st_size) > maxSize) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    Contents contents{std::make_unique_for_overwrite<char[]>(size), 0};
    contents.size = readInPieces(file.get(), contents.bytes.get(), size);
    ::futimens(file.get(), nullptr);
    return contents;
}

bool OwnFolder::canTakeName(std::string_view name) const {
    struct stat status {};
    return isBareName(name) && (::fstatat(descriptor_.get(), std::string(name).c_str(), &status,
                                          AT_SYMLINK_NOFOLLOW) != 0
                                    ? errno == ENOENT
                                    : !S_ISDIR(status.st_mode));
}

std::optional<OwnFolder::NewFile> OwnFolder::createUnique(std::string_view prefix) const {
    FileDescriptor file;
    auto name = takeUniqueName(prefix, [&](const std::string& candidate) {
        if (!isBareName(candidate)) {
            errno = EINVAL;
            return false;
        }
        file = FileDescriptor(::openat(descriptor_.get(), candidate.c_str(),
                                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                       S_IRUSR | S_IWUSR));
        return file.isOpen();
    });
    if (!name) {
        return std::nullopt;
    }
    return NewFile{std::move(file), *std::move(name)};
}

// A file that could not be written whole is not left half made.
void OwnFolder::createOnce(std::string_view name, std::string_view bytes) const {
    if (!isBareName(name)) {
        return;
    }
    const std::string bareName(name);
    FileDescriptor file(::openat(descriptor_.get(), bareName.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR));
    if (file.isOpen() && (!writeAllAt(file.get(), bytes, 0) || !file.close())) {
        ::unlinkat(descriptor_.get(), bareName.c_str(), 0);
    }
}

bool OwnFolder::rename(std::string_view from, std::string_view to) const {
    return isBareName(from) && isBareName(to) &&
           ::renameat(descriptor_.get(), std::string(from).c_str(), descriptor_.get(),
                      std::string(to).c_str()) == 0;
}

bool OwnFolder::remove(std::string_view name) const {
    return isBareName(name) && ::unlinkat(descriptor_.get(), std::string(name).c_str(), 0) == 0;
}

}  // namespace plovik
