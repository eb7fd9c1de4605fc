#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/block_source.h"
#include "search/request/alias_prefixes.h"
#include "search/request/header_field.h"
#include "search/scanner/held_key.h"
#include "search/scanner/key_footprint.h"
#include "search/scanner/scan_listener.h"

namespace plovik {

// Reads a data file's header words after each star and the quoted value of each recognised
// field, and tells whether an enabled field's value contains the key.
class HeaderScanner {
  public:
    // With `SkipAhead`, bytes that can no longer form a word before the next star are passed
    // over in bulk; `ByteByByte` looks at each of them. Both give the same answer.
    enum class Mode { SkipAhead, ByteByByte };

    // How much of one value is held at once: past it, the head of the value is compared and let
    // go (see `releaseValueHead`). Tests set a small limit to reach that path with small files;
    // one that does not exceed the longest header word is raised above it, since a value that
    // spells a header word runs that word's reader too.
    static constexpr std::size_t kHeldValueLimit = std::size_t{1} << 20;

    explicit HeaderScanner(Mode mode = Mode::SkipAhead,
                           std::size_t heldValueLimit = kHeldValueLimit);

    // Reads the file to its end (0x1A counts as the end); true when a value matched. `key` is in
    // Shift-JIS, empty when the key cannot be written in Shift-JIS, which matches nothing.
    bool scan(BlockSource& source, const std::optional<std::string>& key, FieldSet enabled);

    // Told of every value read from then on; null for none.
    void setListener(ScanListener* listener) { listener_ = listener; }

    // The last scan compared the head of a very long value and let it go (see
    // `releaseValueHead`): its listener was told only the value's tail.
    bool releasedValueHead() const { return releasedValueHead_; }

  private:
    class Cursor;

    bool cannotMatch(const BlockSource& source, std::string_view firstBlock) const;
    void runWordLoop(Cursor& file);
    void assembleWord(Cursor& file);
    void clearWord();
    void appendWordByte(char byte);
    void compareWithAliases(Cursor& file);
    void compareWithEveryAlias(Cursor& file);
    void readFieldValue(Cursor& file, HeaderField field);
    void readQuotedValue(Cursor& file, char closingQuote);
    void releaseValueHead();
    void matchValue();
    bool containsKey(std::string_view value);

    Mode mode_;
    std::size_t heldValueLimit_;
    std::string wordBuf_;
    bool nextIsSecondByte_ = false;
    bool wordOverlong_ = false;     // the buffer lost its head: it can spell no word
    bool valueEndedAtNul_ = false;  // a released head held a NUL, which ends the value
    AliasPrefixes prefixes_;        // the aliases that begin with the word in the buffer
    FieldSet skipField_;
    bool fileHit_ = false;
    ScanListener* listener_ = nullptr;
    bool releasedValueHead_ = false;
    HeldKey heldKey_;
    const KeyFootprint* footprint_ = nullptr;  // of the scan's key
    std::string loweredValue_;
};

}  // namespace plovik
