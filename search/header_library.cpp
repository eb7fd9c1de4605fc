/*
 * Keeps library files in one folder, one per key and part, named from the folder's device and
 * inode and the enabled field bits. load opens a file and stamps its times as now, so that the
 * time records its last search. startWriting makes the folder and a writer; finishWriting places
 * the result at the part's path unless it exceeds the size bound, then prunes. Pruning deletes
 * stale temporaries and then the least recently searched libraries until the total fits.
 */
#include "search/header_library.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/file_identity.h"
#include "platform/user_cache_folder.h"

namespace plovik {
namespace {

constexpr std::string_view kLibraryExtension = ".lib";
// A writer killed before its rename leaves its temporary file behind; one this old is no
// writer's any more.
constexpr std::int64_t kAbandonedAfterNs = std::int64_t{600} * 1'000'000'000;

struct LibraryOnDisk {
    std::string name;
    std::int64_t searchedNs;
    std::uint64_t size;
};

// The folder's plain files, with their times and sizes.
std::vector<LibraryOnDisk> filesOf(const std::string& folder) {
    std::vector<LibraryOnDisk> files;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return files;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        // Links are neither followed nor counted; only regular files are listed.
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            files.push_back({entry->d_name, identityOf(status).modifiedNs,
                             static_cast<std::uint64_t>(status.st_size)});
        }
    }
    ::closedir(listing);
    return files;
}

}  // namespace

std::optional<std::string> HeaderLibrary::defaultFolder() {
    const std::optional<std::string> cache = userCacheFolder();
    return cache ? std::optional(*cache + "/Plovik") : std::nullopt;
}

HeaderLibrary::HeaderLibrary(std::string folder, std::uint64_t sizeBound)
    : folder_(std::move(folder)), sizeBound_(sizeBound) {}

std::string HeaderLibrary::pathOf(const LibraryKey& key, Part part) const {
    char name[64];
    // Device 0x803, inode 0x1a and field bits 5 give
    // "0000000000000803-000000000000001a-00005.lib", or "...-00005.new.lib" for the additions,
    // which also ends in the library extension.
    std::snprintf(name, sizeof(name), "%016" PRIx64 "-%016" PRIx64 "-%05llx", key.folderDevice,
                  key.folderInode, key.fields.to_ullong());
    return folder_ + "/" + name + (part == Part::Additions ? ".new" : "") +
           std::string(kLibraryExtension);
}

// Its time of last change says when it was searched last: the libraries searched longest ago go
// first when the folder outgrows its bound.
std::shared_ptr<const LibraryFile> HeaderLibrary::load(const LibraryKey& key, Part part) const {
    const std::string path = pathOf(key, part);
    std::shared_ptr<const LibraryFile> library = LibraryFile::open(path, key);
    if (library) {
        ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    }
    return library;
}

// Kept values are the user's own: only the user may read them.
std::unique_ptr<LibraryWriter> HeaderLibrary::startWriting(const LibraryKey& key) const {
    std::error_code ignored;
    // Missing ancestors of the folder are made first, then the folder itself with owner-only
    // access; failures of either are ignored here.
    std::filesystem::create_directories(std::filesystem::path(folder_).parent_path(), ignored);
    ::mkdir(folder_.c_str(), S_IRWXU);
    return LibraryWriter::create(pathOf(key, Part::Whole));
}

bool HeaderLibrary::finishWriting(LibraryWriter& writer, const LibraryKey& key, Part part) const {
    // A writer over the bound is never finished, and nothing is pruned.
    if (writer.finishedSize() > sizeBound_ || !writer.finish(key, pathOf(key, part))) {
        return false;
    }
    keepWithinBound();
    return true;
}

void HeaderLibrary::remove(const LibraryKey& key, Part part) const {
    ::unlink(pathOf(key, part).c_str());
}

void HeaderLibrary::save(const LibraryKey& key, const std::vector<KeptFile>& files) const {
    const std::unique_ptr<LibraryWriter> writer = startWriting(key);
    if (!writer) {
        return;
    }
    // All entries are joined into one string and appended at once; nothing is written if no writer
    // could be made.
    std::string entries;
    for (const KeptFile& file : files) {
        appendEntry(file, entries);
    }
    writer->append(entries);
    finishWriting(*writer, key);
}

void HeaderLibrary::keepWithinBound() const {
    std::vector<LibraryOnDisk> files = filesOf(folder_);
    const std::int64_t now = realTimeNs();
    std::uint64_t total = 0;
    // A non-library file older than the threshold is deleted and not counted; a newer one counts
    // toward the total but the loop below never deletes it.
    for (const LibraryOnDisk& file : files) {
        if (!std::string_view(file.name).ends_with(kLibraryExtension) &&
            now - file.searchedNs > kAbandonedAfterNs) {
            ::unlink((folder_ + "/" + file.name).c_str());
        } else {
            total += file.size;
        }
    }
    std::sort(files.begin(), files.end(), [](const LibraryOnDisk& a, const LibraryOnDisk& b) {
        return a.searchedNs < b.searchedNs;
    });
    // Bound 100 with a.lib 60 (oldest), b.lib 50 and a fresh temporary of 10 gives 120; deleting
    // a.lib leaves 60 and stops. A failed unlink leaves the total as it was and moves on.
    for (auto file = files.begin(); total > sizeBound_ && file != files.end(); ++file) {
        if (std::string_view(file->name).ends_with(kLibraryExtension) &&
            ::unlink((folder_ + "/" + file->name).c_str()) == 0) {
            total -= file->size;
        }
    }
}

void HeaderLibrary::clear() const {
    // Every regular file goes, temporaries of writers included.
    for (const LibraryOnDisk& file : filesOf(folder_)) {
        ::unlink((folder_ + "/" + file.name).c_str());
    }
}

}  // namespace plovik
