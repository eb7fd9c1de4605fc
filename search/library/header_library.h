#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plovik {

class LibraryFile;
class LibraryWriter;
class OwnFolder;
struct KeptFile;
struct LibraryKey;

// The folder of library files (see LibraryFile), one for each searched folder and set of fields.
// Every failure to write there (a full disk, a read-only folder) only leaves the files to be read
// next time; only a lack of memory, as anywhere in a run, can make a search fail. A folder that is
// not the user's alone is not used, and nothing in it is touched; in its own folder the library
// removes nothing but files it named itself.
class HeaderLibrary {
  public:
    // The folder's total, kept by removing the libraries searched longest ago.
    static constexpr std::uint64_t kSizeBound = std::uint64_t{256} << 20;

    // "Plovik" in the user's cache folder; empty when the user has none.
    static std::optional<std::string> defaultFolder();

    // A library is kept in two files: the whole, and the files read since it was last written
    // whole, so that a search after a few files changed writes those, not the whole again.
    // Each is a set of kept files on its own, sound whatever state the other is in.
    enum class Part { Whole, Additions };

    explicit HeaderLibrary(std::string folder, std::uint64_t sizeBound = kSizeBound);

    // A part of the library of `key`, marked as searched now; empty when there is none that is
    // sound.
    std::shared_ptr<const LibraryFile> load(const LibraryKey& key, Part part = Part::Whole) const;
    // A new library for `key`, to be filled and then finished with `finishWriting`; empty when
    // none can be written.
    std::unique_ptr<LibraryWriter> startWriting(const LibraryKey& key) const;
    // Puts the library written in the place of `key`'s part, then keeps the folder within its
    // bound. A library larger than the bound is dropped: it would only push out every other.
    // False when it was not put in place.
    bool finishWriting(LibraryWriter& writer, const LibraryKey& key, Part part = Part::Whole) const;
    // Removes a part of `key`'s library.
    void remove(const LibraryKey& key, Part part) const;
    // Puts `files` in the place of `key`'s library.
    void save(const LibraryKey& key, const std::vector<KeptFile>& files) const;
    // Removes every library, and what writers left behind.
    void clear() const;

    const std::string& folder() const { return folder_; }

  private:
    // The folder, when it is the user's alone (see OwnFolder); with `create`, made when missing.
    std::shared_ptr<const OwnFolder> openFolder(bool create) const;
    void keepWithinBound(const OwnFolder& folder) const;

    std::string folder_;
    std::uint64_t sizeBound_;
};

}  // namespace plovik
