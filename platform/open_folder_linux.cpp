/*
 * Answers OpenFolder's questions on Linux with calls made against its held descriptor, so each
 * file is looked up by a bare name and the folder's path is never walked again. A shared helper
 * turns away an unopened folder or a name that is not bare before asking the system. The identity
 * getters build a FileIdentity from the status through identityOf.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "platform/folder_beneath.h"
#include "platform/open_folder.h"

namespace plovik {
namespace {

// Empty when the folder is unopened, the name is not bare, or fstatat fails. Flags 0 follow a
// final link; AT_SYMLINK_NOFOLLOW describes the link itself.
std::optional<struct stat> statusOf(const FileDescriptor& folder, const std::string& name,
                                    int flags) {
    struct stat status {};
    if (!folder.isOpen() || !isBareName(name) ||
        ::fstatat(folder.get(), name.c_str(), &status, flags) != 0) {
        return std::nullopt;
    }
    return status;
}

}  // namespace

// O_PATH asks for no read permission: a folder that may be searched but not listed still works.
OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

// An unopened root gives -1, an unopened folder, without asking the system.
OpenFolder::OpenFolder(const OpenFolder& root, std::string_view folder)
    : descriptor_(root.isOpen() ? openFolderBeneath(root.descriptor_.get(),
                                                    std::string(folder).c_str(), O_PATH)
                                : -1) {}

bool OpenFolder::holdsPlainFile(const std::string& name) const {
    return plainFileIdentity(name).has_value();
}

std::optional<FileIdentity> OpenFolder::plainFileIdentity(const std::string& name) const {
    const std::optional<struct stat> status = statusOf(descriptor_, name, 0);
    // Because statusOf follows links here, a symlink to a plain file counts as that file.
    return status && S_ISREG(status->st_mode) ? std::optional(identityOf(*status)) : std::nullopt;
}

std::optional<FileIdentity> OpenFolder::soleNameIdentity(const std::string& name) const {
    const std::optional<struct stat> status = statusOf(descriptor_, name, AT_SYMLINK_NOFOLLOW);
    // A symlink is described as itself and fails S_ISREG, so only a plain file that has a single
    // hard link qualifies.
    return status && S_ISREG(status->st_mode) && status->st_nlink == 1
               ? std::optional(identityOf(*status))
               : std::nullopt;
}

std::optional<FileIdentity> OpenFolder::identity() const {
    struct stat status {};
    if (!descriptor_.isOpen() || ::fstat(descriptor_.get(), &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<long> OpenFolder::fileSystemType() const {
    struct statfs system {};
    if (!descriptor_.isOpen() || ::fstatfs(descriptor_.get(), &system) != 0) {
        return std::nullopt;
    }
    return static_cast<long>(system.f_type);
}

}  // namespace plovik
