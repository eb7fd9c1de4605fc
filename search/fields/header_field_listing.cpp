/*
 * Lists one file's header fields for display, either from values a header library keeps for it or
 * by running the header scanner over at most kListedBytes of the file. listHeaderFields finds the
 * file through a subfolder cache and requires it to be a plain file, then tries keptHeaderFields;
 * only when that gives nothing is the file opened and scanned. Both routes feed a FieldCollector,
 * which appends each value to the listing and notes the index of the deciding one. LeadingBytes
 * sits between the reader and the scanner so the scan stops at the limit and can report a cut.
 */
#include "search/fields/header_field_listing.h"

#include <cerrno>

#include "platform/open_folder.h"
#include "platform/subfolder_cache.h"
#include "platform/text_file_reader.h"
#include "search/library/header_library.h"
#include "search/library/kept_entry_trust.h"
#include "search/library/library_file.h"
#include "search/scanner/header_scanner.h"
#include "search/values/kept_values.h"

namespace plovik {
namespace {

// The first `limit` bytes of a source.
class LeadingBytes : public BlockSource {
  public:
    LeadingBytes(BlockSource& source, std::uint64_t limit) : source_(source), left_(limit) {}

    std::string_view nextBlock() override {
        std::string_view block = source_.nextBlock();
        // With a limit of 100 and blocks of 64, the first block passes whole (36 left), the second
        // is trimmed to 36 and sets cut_, and any later non-empty block comes back empty and sets
        // cut_ again; cut_ is only set when the source still had bytes past the limit.
        if (block.size() > left_) {
            block = block.substr(0, static_cast<std::size_t>(left_));
            cut_ = true;
        }
        left_ -= block.size();
        return block;
    }
    bool failed() const override { return source_.failed(); }

    // True when bytes past the limit were left unread.
    bool cut() const { return cut_; }

  private:
    BlockSource& source_;
    std::uint64_t left_;
    bool cut_ = false;
};

class FieldCollector : public ScanListener {
  public:
    explicit FieldCollector(HeaderFieldListing& listing) : listing_(listing) {}

    // The index is taken before push_back, so it is the position the deciding value lands at; a
    // later deciding value would replace it.
    void valueRead(HeaderField field, std::string_view value, bool decidedMatch) override {
        if (decidedMatch) {
            listing_.decidingField = listing_.fields.size();
        }
        listing_.fields.push_back({field, std::string(value)});
    }

  private:
    HeaderFieldListing& listing_;
};

// The one use of the header library outside a run: its parts are loaded as a run loads them, and an
// entry is used as a run uses it, only as the trust rule says (see kept_entry_trust.h), the
// additions before the whole.
std::optional<HeaderFieldListing> keptHeaderFields(
    const HeaderLibrary& library, const OpenFolder& folder, const std::string& name,
    const FileIdentity& identity, const std::optional<std::string>& key, FieldSet enabled) {
    // Without a trusted folder identity no library key can be built, so kept values are never
    // consulted.
    const std::optional<FileIdentity> folderIdentity = trustedFolderIdentity(folder);
    if (!folderIdentity) {
        return std::nullopt;
    }
    const LibraryKey libraryKey{folderIdentity->device, folderIdentity->inode, enabled};
    // With no key the default footprint is used.
    const KeyFootprint footprint = key ? KeyFootprint(*key) : KeyFootprint();
    // Additions are tried before the whole, so a whole entry is used only when the additions give
    // no usable one.
    for (const HeaderLibrary::Part part :
         {HeaderLibrary::Part::Additions, HeaderLibrary::Part::Whole}) {
        const std::shared_ptr<const LibraryFile> loaded = library.load(libraryKey, part);
        const std::optional<LibraryFile::Found> found = loaded ? loaded->find(name) : std::nullopt;
        if (!found || !trustsKeptEntry(found->file.identity, identity)) {
            continue;
        }
        HeaderFieldListing listing;
        FieldCollector collector(listing);
        // A replay that fails drops its partial listing and the next part is tried.
        if (replayKeptValues(found->file.values, footprint, collector)) {
            return listing;
        }
    }
    return std::nullopt;
}

}  // namespace

HeaderFieldListing listHeaderFields(const std::string& folder, const std::string& name,
                                    const std::optional<std::string>& key, FieldSet enabled,
                                    const HeaderLibrary* library) {
    HeaderFieldListing listing;
    const OpenFolder openFolder(folder);
    SubfolderCache folders(openFolder);
    // A name that cannot be located and one that is not a plain file both end as the missing-file
    // error.
    const std::optional<FileBeneath> place = folders.locate(name);
    const std::optional<FileIdentity> identity =
        place ? place->folder.plainFileIdentity(place->name) : std::nullopt;
    if (!identity) {
        listing.error = ioErrorFromErrno(ENOENT);
        return listing;
    }
    // Kept values are returned as they are: cutShort stays false and no error is set.
    if (library != nullptr) {
        if (std::optional<HeaderFieldListing> kept =
                keptHeaderFields(*library, openFolder, name, *identity, key, enabled)) {
            return *std::move(kept);
        }
    }
    TextFileReader file(openFolder, name);
    if (file.error()) {
        listing.error = file.error();
        return listing;
    }
    LeadingBytes header(file, kListedBytes);
    FieldCollector collector(listing);
    HeaderScanner scanner;
    scanner.setListener(&collector);
    scanner.scan(header, key, enabled);
    listing.cutShort = header.cut();
    // The error is taken after the scan, so a read that failed partway still returns the fields
    // collected before it.
    listing.error = file.error();
    return listing;
}

}  // namespace plovik
