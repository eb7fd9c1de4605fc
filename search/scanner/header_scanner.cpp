#include "search/scanner/header_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "search/request/field_alias_table.h"
#include "search/scanner/byte_search.h"
#include "search/scanner/value_comparison.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

constexpr char kStar = '*';
constexpr char kEndOfFileMark = '\x1A';

constexpr std::size_t longestAliasSize() {
    std::size_t longest = 0;
    for (const FieldAlias& alias : kFieldAliases) {
        longest = std::max(longest, alias.bytes.size());
    }
    return longest;
}

// A held value as long as a header word must still be compared with the words.
static_assert(HeaderScanner::kHeldValueLimit > longestAliasSize());

// True when no alias begins with `byte` as the first byte of a word, which folds its letter. A
// space is skipped, not the start of a word; a star begins no alias, and the search for the next
// star finds it at once.
bool beginsNoAlias(char byte) {
    AliasPrefixes prefixes;
    const char folded = sjis::asciiLower(byte);
    prefixes.narrow(std::string_view(&folded, 1));
    return byte != ' ' && !prefixes.any();
}

}  // namespace

// The file as the scanner sees it: a stream of bytes that ends at the source's end or at the
// first 0x1A, whichever comes first. Each block is cut at its mark once, when it arrives, so the
// searches within it look for their own bytes only.
class HeaderScanner::Cursor {
  public:
    // Starts with `firstBlock`, the source's first.
    Cursor(BlockSource& source, std::string_view firstBlock) : source_(source) {
        start(firstBlock);
    }

    bool atEnd() { return next_ == end_ && !refill(); }

    // Only when not `atEnd()`.
    char take() { return *next_++; }

    // The bytes of this block not taken yet, for a caller that walks them itself and then says
    // where it stopped with `passTo`.
    const char* next() const { return next_; }
    const char* blockEnd() const { return end_; }
    void passTo(const char* next) { next_ = next; }

    // Passes over bytes up to the first `a` or `b` and takes it into `found`; false at the end.
    bool skipPast(char a, char b, char& found) {
        while (!atEnd()) {
            const char* hit = a == b ? findByte(a) : findEitherByte(next_, end_, a, b);
            if (hit != nullptr) {
                found = *hit;
                next_ = hit + 1;
                return true;
            }
            next_ = end_;
        }
        return false;
    }

    bool skipPast(char byte) {
        char found = 0;
        return skipPast(byte, byte, found);
    }

    // Appends the bytes before the next `stop` of this block to `out`; true when `stop` was
    // found, and taken.
    bool appendUntil(char stop, std::string& out) {
        const char* hit = findByte(stop);
        out.append(next_, hit != nullptr ? hit : end_);
        next_ = hit != nullptr ? hit + 1 : end_;
        return hit != nullptr;
    }

    bool failed() const { return source_.failed(); }

  private:
    const char* findByte(char byte) const {
        return static_cast<const char*>(
            std::memchr(next_, byte, static_cast<std::size_t>(end_ - next_)));
    }

    bool refill() {
        while (!finished_) {
            if (start(source_.nextBlock())) {
                return true;
            }
        }
        return false;
    }

    // Takes `block` as the bytes to come; false when it holds none before the end.
    bool start(std::string_view block) {
        if (block.empty()) {
            finished_ = true;
            return false;
        }
        next_ = block.data();
        const void* mark = std::memchr(next_, kEndOfFileMark, block.size());
        finished_ = mark != nullptr || source_.exhausted();
        end_ = mark != nullptr ? static_cast<const char*>(mark) : next_ + block.size();
        return next_ != end_;
    }

    BlockSource& source_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool finished_ = false;  // no block is asked for any more: the source or a mark ended it
};

HeaderScanner::HeaderScanner(Mode mode, std::size_t heldValueLimit)
    : mode_(mode), heldValueLimit_(std::max(heldValueLimit, longestAliasSize() + 1)) {}

bool HeaderScanner::scan(BlockSource& source, const std::optional<std::string>& key,
                         FieldSet enabled) {
    footprint_ = &heldKey_.footprintOf(key);
    releasedValueHead_ = false;
    const std::string_view firstBlock = source.nextBlock();
    if (cannotMatch(source, firstBlock)) {
        return false;
    }
    Cursor file(source, firstBlock);
    clearWord();
    skipField_ = ~enabled;
    fileHit_ = false;
    // Bytes before the first star are no header, and that star starts the first word.
    if (file.skipPast(kStar)) {
        runWordLoop(file);
    }
    return fileHit_;
}

// Most files do not hold the key in any form, and are told at once from their bytes, without
// reading a header; the bytes after an end mark can only add places. Only a file that came whole
// in its first block is judged so, since only then are all its bytes at hand. A listener is told
// of every value, so it needs the headers read; and `ByteByByte` stays the plain reading that the
// other is checked against.
bool HeaderScanner::cannotMatch(const BlockSource& source, std::string_view firstBlock) const {
    if (mode_ == Mode::ByteByByte || listener_ != nullptr || !source.exhausted()) {
        return false;
    }
    return !footprint_->mayOccurIn(firstBlock);
}

// Letters are folded so that header words match whatever their case, but a second byte is
// never taken for a letter. Kept inline in the word loop, which runs it for every byte of every
// header word; the compiler would otherwise call it for the sake of the buffer's rare growth.
[[gnu::always_inline]] inline void HeaderScanner::appendWordByte(char byte) {
    if (nextIsSecondByte_) {
        wordBuf_ += byte;
        nextIsSecondByte_ = false;
        return;
    }
    wordBuf_ += sjis::asciiLower(byte);
    nextIsSecondByte_ = sjis::isLeadByte(byte);
}

void HeaderScanner::runWordLoop(Cursor& file) {
    while (!file.atEnd()) {
        if (mode_ == Mode::SkipAhead) {
            if (prefixes_.any()) {
                assembleWord(file);
                continue;
            }
            // Nothing happens before the next star, which empties the buffer.
            if (!file.skipPast(kStar)) {
                return;
            }
            clearWord();
            continue;
        }
        const char byte = file.take();
        if (byte == ' ') {
            continue;
        }
        appendWordByte(byte);
        prefixes_.narrow(wordBuf_);
        compareWithAliases(file);
        if (byte == kStar) {
            clearWord();
        }
    }
}

// The steps of the byte loop above for a word that may still become an alias, taken over the
// rest of the block with the word and its state in locals: stored through members, every byte
// of the word would make the compiler load the state again. The word is then at most as long as
// the longest alias, since a longer one begins no alias. It returns once the word is whole,
// begins no alias any more, met a star, or the block ran out.
void HeaderScanner::assembleWord(Cursor& file) {
    if (wordBuf_.empty() && beginsNoAlias(*file.next())) {
        // Most stars in music data start no word: the byte is left for the search of the next
        // star, which empties the buffer as this byte's word would have been emptied.
        prefixes_ = AliasPrefixes::none();
        return;
    }
    std::array<char, longestAliasSize() + 1> word{};
    std::size_t size = wordBuf_.size();
    std::copy(wordBuf_.begin(), wordBuf_.end(), word.begin());
    AliasPrefixes prefixes = prefixes_;
    bool nextIsSecondByte = nextIsSecondByte_;
    const char* next = file.next();
    const char* const end = file.blockEnd();
    char byte = 0;
    bool whole = false;
    while (next != end) {
        byte = *next++;
        if (byte == ' ') {
            continue;
        }
        word[size++] = nextIsSecondByte ? byte : sjis::asciiLower(byte);
        nextIsSecondByte = !nextIsSecondByte && sjis::isLeadByte(byte);
        prefixes.narrow(std::string_view(word.data(), size));
        whole = prefixes.includesWhole();
        if (whole || !prefixes.any()) {
            break;
        }
    }
    file.passTo(next);
    wordBuf_.assign(word.data(), size);
    prefixes_ = prefixes;
    nextIsSecondByte_ = nextIsSecondByte;
    // No alias holds a star, so a star ends the word without a reader.
    if (byte == kStar) {
        clearWord();
    } else if (whole) {
        compareWithAliases(file);
    }
}

void HeaderScanner::clearWord() {
    wordBuf_.clear();
    nextIsSecondByte_ = false;
    wordOverlong_ = false;
    valueEndedAtNul_ = false;
    prefixes_ = AliasPrefixes();
}

// Every alias equal to the buffer at its turn runs its reader, and the later aliases are then
// compared with what that reader left, so a value that spells a later alias runs it as well.
void HeaderScanner::compareWithAliases(Cursor& file) {
    if (mode_ == Mode::ByteByByte) {
        compareWithEveryAlias(file);
        return;
    }
    // The aliases differ from each other, so at most one equals the buffer at any time: the one
    // its prefixes lead to. It runs when it comes later in the table than the last that ran.
    std::size_t firstToCompare = 0;
    for (std::optional<std::size_t> place = prefixes_.wholeAlias();
         place && *place >= firstToCompare; place = prefixes_.wholeAlias()) {
        readFieldValue(file, kFieldAliases[*place].field);
        firstToCompare = *place + 1;
        prefixes_ = wordOverlong_ ? AliasPrefixes::none() : AliasPrefixes::of(wordBuf_);
    }
}

// The table walked in order, each alias compared with the buffer as it stands.
void HeaderScanner::compareWithEveryAlias(Cursor& file) {
    bool readerRan = false;
    for (const FieldAlias& alias : kFieldAliases) {
        if (!wordOverlong_ && wordBuf_ == alias.bytes) {
            readFieldValue(file, alias.field);
            readerRan = true;
        }
    }
    if (readerRan) {
        prefixes_ = wordOverlong_ ? AliasPrefixes::none() : AliasPrefixes::of(wordBuf_);
    }
}

void HeaderScanner::readFieldValue(Cursor& file, HeaderField field) {
    // A skipped MidiDevice keeps its word in the buffer; every other field empties it first.
    if (field != HeaderField::MidiDevice) {
        clearWord();
    }
    if (skipField_[fieldIndex(field)]) {
        return;
    }
    clearWord();
    const bool hadHit = fileHit_;
    const char singleQuote = acceptsSingleQuote(field) ? '\'' : '"';
    char quote = 0;
    if (file.skipPast('"', singleQuote, quote)) {
        readQuotedValue(file, quote);
    }
    // A failed read ends the search where it stands: the value it cut short is never compared.
    if (file.failed()) {
        return;
    }
    matchValue();
    if (readOnce(field)) {
        skipField_.set(fieldIndex(field));
    }
    if (listener_ != nullptr) {
        listener_->valueRead(field, wordBuf_, fileHit_ && !hadHit);
    }
}

// A value cut by the end of the file loses its last byte: the byte that ran into the end is
// read, but not kept.
void HeaderScanner::readQuotedValue(Cursor& file, char closingQuote) {
    while (!file.atEnd()) {
        if (file.appendUntil(closingQuote, wordBuf_)) {
            return;
        }
        releaseValueHead();
    }
    if (!wordBuf_.empty()) {
        wordBuf_.pop_back();
    }
}

// A value without its closing quote can run to the end of a large file. Past a limit, the part
// that can no longer hold the start of a match is compared at once and let go, so memory stays
// bounded and the answer stays the same. The last byte is kept out of that comparison, since it
// is lost when the end of the file follows.
void HeaderScanner::releaseValueHead() {
    if (wordBuf_.size() < heldValueLimit_) {
        return;
    }
    wordOverlong_ = true;
    releasedValueHead_ = true;
    const std::string_view settled(wordBuf_.data(), wordBuf_.size() - 1);
    std::size_t keySize = 1;
    if (!fileHit_ && !valueEndedAtNul_) {
        fileHit_ = containsKey(settled);
        keySize = std::max(footprint_->loweredKey().size(), keySize);
        valueEndedAtNul_ = settled.find('\0') != std::string_view::npos;
    }
    const std::size_t firstNeeded = settled.size() + 1 - std::min(keySize, settled.size() + 1);
    wordBuf_.erase(0, sjis::charStartAtOrBefore(wordBuf_, firstNeeded));
}

void HeaderScanner::matchValue() {
    if (fileHit_ || valueEndedAtNul_) {
        return;
    }
    fileHit_ = containsKey(wordBuf_);
}

bool HeaderScanner::containsKey(std::string_view value) {
    return valueContainsKey(value, footprint_->loweredKey(), loweredValue_);
}

}  // namespace plovik
