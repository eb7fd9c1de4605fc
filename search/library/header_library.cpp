#include "search/library/header_library.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/own_folder.h"
#include "platform/user_cache_folder.h"
#include "search/library/library_entries.h"
#include "search/library/library_file.h"
#include "search/library/library_writer.h"

namespace plovik {
namespace {

// A writer killed before its rename leaves its temporary file behind; one this old is no
// writer's any more.
constexpr std::int64_t kAbandonedAfterNs = std::int64_t{600} * 1'000'000'000;

// Backup programs pass over a folder that holds this file (the Cache Directory Tagging
// convention).
constexpr std::string_view kCacheTagName = "CACHEDIR.TAG";
constexpr std::string_view kCacheTag =
    "Signature: 8a477f597d28d172789f06886806bc55\n"
    "# This file is a cache directory tag created by Plovik.\n"
    "# For information about cache directory tags, see:\n"
    "#\thttps://bford.info/cachedir/\n";

constexpr std::string_view kLibraryEnd = ".lib";
constexpr std::string_view kAdditionsEnd = ".new.lib";

std::string nameOf(const LibraryKey& key, HeaderLibrary::Part part) {
    char name[64];
    std::snprintf(name, sizeof(name), "%016" PRIx64 "-%016" PRIx64 "-%05llx", key.folderDevice,
                  key.folderInode, key.fields.to_ullong());
    return name + std::string(part == HeaderLibrary::Part::Additions ? kAdditionsEnd : kLibraryEnd);
}

// Which of the names the library gives its files `name` is: a library (see nameOf), a writer's
// temporary file (a library's name, "." and six letters or digits), or none.
enum class NameKind : std::uint8_t { kOther, kLibrary, kTemporary };

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Takes `count` characters of which `test` holds from the front of `rest`.
bool take(std::string_view& rest, std::size_t count, bool (*test)(char)) {
    if (rest.size() < count || !std::all_of(rest.begin(), rest.begin() + count, test)) {
        return false;
    }
    rest.remove_prefix(count);
    return true;
}

bool take(std::string_view& rest, std::string_view text) {
    if (!rest.starts_with(text)) {
        return false;
    }
    rest.remove_prefix(text.size());
    return true;
}

NameKind kindOf(std::string_view name) {
    std::string_view rest = name;
    if (!take(rest, 16, isLowerHex) || !take(rest, "-") || !take(rest, 16, isLowerHex) ||
        !take(rest, "-") || !take(rest, 5, isLowerHex)) {
        return NameKind::kOther;
    }
    if (rest == kLibraryEnd || rest == kAdditionsEnd) {
        return NameKind::kLibrary;
    }
    return take(rest, kLibraryEnd) && take(rest, ".") && take(rest, 6, isLetterOrDigit) &&
                   rest.empty()
               ? NameKind::kTemporary
               : NameKind::kOther;
}

}  // namespace

std::optional<std::string> HeaderLibrary::defaultFolder() {
    const std::optional<std::string> cache = userCacheFolder();
    return cache ? std::optional(*cache + "/Plovik") : std::nullopt;
}

HeaderLibrary::HeaderLibrary(std::string folder, std::uint64_t sizeBound)
    : folder_(std::move(folder)), sizeBound_(sizeBound) {}

// Opened anew for each use: a folder put in its place since is checked like the first.
std::shared_ptr<const OwnFolder> HeaderLibrary::openFolder(bool create) const {
    return OwnFolder::open(folder_, create);
}

// Its time of last change says when it was searched last: the libraries searched longest ago go
// first when the folder outgrows its bound. One larger than the bound is none that was written.
std::shared_ptr<const LibraryFile> HeaderLibrary::load(const LibraryKey& key, Part part) const {
    const std::shared_ptr<const OwnFolder> folder = openFolder(false);
    if (!folder) {
        return nullptr;
    }
    std::optional<OwnFolder::Contents> contents =
        folder->readAndTouch(nameOf(key, part), sizeBound_);
    return contents ? LibraryFile::of(*std::move(contents), key) : nullptr;
}

// Kept values are the user's own: only the user may read them. Where a folder stands in a
// library's place, no rename could put one there: nothing is written.
std::unique_ptr<LibraryWriter> HeaderLibrary::startWriting(const LibraryKey& key) const {
    std::shared_ptr<const OwnFolder> folder = openFolder(true);
    if (!folder) {
        return nullptr;
    }
    folder->createOnce(kCacheTagName, kCacheTag);
    if (!folder->canTakeName(nameOf(key, Part::Whole)) ||
        !folder->canTakeName(nameOf(key, Part::Additions))) {
        return nullptr;
    }
    return LibraryWriter::create(std::move(folder), nameOf(key, Part::Whole));
}

bool HeaderLibrary::finishWriting(LibraryWriter& writer, const LibraryKey& key, Part part) const {
    if (writer.finishedSize() > sizeBound_ || !writer.finish(key, nameOf(key, part))) {
        return false;
    }
    keepWithinBound(*writer.folder());
    return true;
}

void HeaderLibrary::remove(const LibraryKey& key, Part part) const {
    if (const std::shared_ptr<const OwnFolder> folder = openFolder(false)) {
        folder->remove(nameOf(key, part));
    }
}

void HeaderLibrary::save(const LibraryKey& key, const std::vector<KeptFile>& files) const {
    const std::unique_ptr<LibraryWriter> writer = startWriting(key);
    if (!writer) {
        return;
    }
    std::string entries;
    for (const KeptFile& file : files) {
        appendEntry(file, entries);
    }
    writer->append(entries);
    finishWriting(*writer, key);
}

// Only the library's own files count, and only they are ever removed. Live writers' temporary
// files count too, and stay.
void HeaderLibrary::keepWithinBound(const OwnFolder& folder) const {
    const std::int64_t now = realTimeNs();
    std::uint64_t total = 0;
    std::vector<OwnFolder::PlainFile> libraries;
    for (OwnFolder::PlainFile& file : folder.plainFiles()) {
        const NameKind kind = kindOf(file.name);
        if (kind == NameKind::kTemporary && now - file.modifiedNs > kAbandonedAfterNs) {
            folder.remove(file.name);
        } else if (kind != NameKind::kOther) {
            total += file.size;
            if (kind == NameKind::kLibrary) {
                libraries.push_back(std::move(file));
            }
        }
    }
    std::sort(libraries.begin(), libraries.end(),
              [](const OwnFolder::PlainFile& a, const OwnFolder::PlainFile& b) {
                  return a.modifiedNs < b.modifiedNs;
              });
    for (auto file = libraries.begin(); total > sizeBound_ && file != libraries.end(); ++file) {
        if (folder.remove(file->name)) {
            total -= file->size;
        }
    }
}

void HeaderLibrary::clear() const {
    const std::shared_ptr<const OwnFolder> folder = openFolder(false);
    if (!folder) {
        return;
    }
    for (const OwnFolder::PlainFile& file : folder->plainFiles()) {
        if (kindOf(file.name) != NameKind::kOther) {
            folder->remove(file.name);
        }
    }
}

}  // namespace plovik
