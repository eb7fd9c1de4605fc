/*
 * Checks HeaderScanner against a table of small files, each pairing bytes, a key, a set of
 * disabled header fields and whether the scan should report a hit. The parameterized test sends
 * the whole table through one scanner for each mode and block size. Results must therefore not
 * depend on where MemorySource splits the bytes, nor on anything left over from the previous file.
 * The standalone tests cover a key with no Shift-JIS form, how far the source is drained, the
 * listener hearing every value, read failures inside a value, and values longer than
 * kHeldValueLimit.
 */
#include "search/scanner/header_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/memory_source.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

using namespace std::string_literals;
using Mode = HeaderScanner::Mode;
using testing::MemorySource;

// One table row. The file is the whole source content, key is compared against header values, each
// field in disabled is turned off before the scan, and hit is the expected return of scan.
struct Case {
    const char* name;
    std::string file;
    std::string key;
    std::vector<HeaderField> disabled;
    bool hit;
};

// Shift-JIS spellings used below.
#define TITLE_KATAKANA "\x83\x5E\x83\x43\x83\x67\x83\x8B"            // タイトル
#define KYOKUMEI "\x8B\xC8\x96\xBC"                                  // 曲名
#define SAKKYOKU_NEN "\x8D\xEC\x8B\xC8\x94\x4E"                      // 作曲年
#define FW_TAVO_UPPER "\x82\x73\x82\x60\x82\x75\x82\x6E"             // ＴＡＶＯ
// Differs from FW_TAVO_UPPER only in the second bytes of its second and fourth characters, which
// is why the row using it expects no word to be recognised.
#define FW_TAVO_MIXED "\x82\x73\x82\x81\x82\x75\x82\x8F"             // Ｔａ Ｖｏ
#define VERSION_KATAKANA "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93"  // バージョン
#define FW_A_UPPER "\x82\x60"                                        // Ａ
#define FW_A_SMALL "\x82\x81"                                        // ａ

// Rows are read in order by one scanner, so whatever a row leaves in the scanner must not change
// the next row's answer.
const std::vector<Case> kCases = {
    // Words
    {"no star at all", "Title \"key\"", "key", {}, false},
    {"plain header", "*Title \"key\"\r\n", "key", {}, true},
    {"bytes before first star ignored", "Title \"x\" junk *Title \"key\"", "key", {}, true},
    {"spaces inside word", "*Ti tle \"key\"", "key", {}, true},
    {"tab is not skipped", "*Ti\ttle \"key\"", "key", {}, false},
    {"capitals folded", "*TITLE \"key\"", "key", {}, true},
    {"single quotes", "* composer 'key'", "key", {}, true},
    {"email is no word", "*email \"key\"", "key", {}, false},
    {"mail is E-Mail", "*mail \"key\"", "key", {}, true},
    {"titles is Title", "*titles \"key\"", "key", {}, true},
    {"subtitle is not Title", "*subtitle \"key\"", "key", {}, false},
    {"dataversion read at dataver", "*DataVersion \"key\"", "key", {}, true},
    {"Japanese word with capital second bytes", "*" TITLE_KATAKANA " \"key\"", "key", {}, true},
    {"full-width word as written", "*" FW_TAVO_UPPER VERSION_KATAKANA " \"key\"", "key", {}, true},
    {"full-width word in other case",
     "*" FW_TAVO_MIXED VERSION_KATAKANA " \"key\"",
     "key",
     {},
     false},
    {"second byte A-Z not folded",
     "*\x83\x54itle \"key\"",  // lead byte, then T as its second byte
     "key",
     {},
     false},

    // Readers
    {"title reader passes over the next header",
     "*Title\r\n*Composer \"key\"",
     "key",
     {HeaderField::Composer},
     true},
    {"value spelling a later word runs its reader", "*Title \"hp\" x \"key\"", "key", {}, true},
    {"that later reader can be disabled",
     "*Title \"hp\" x \"key\"",
     "key",
     {HeaderField::HomePage},
     false},
    {"skipped title leaves the buffer empty",
     "*TitleComposer \"key\"",
     "key",
     {HeaderField::Title},
     true},
    {"skipped MidiDevice keeps its word",
     "*MidiDeviceTitle \"key\"",
     "key",
     {HeaderField::MidiDevice},
     false},
    {"enabled MidiDevice empties the buffer", "*MidiDevice\"\"Title \"key\"", "key", {}, true},
    {"disabled field never matches", "*Title \"key\"", "key", {HeaderField::Title}, false},
    {"second title is not read", "*Title \"a\"\r\n*Title \"key\"", "key", {}, false},
    {"another alias of a read field is not read",
     "*" KYOKUMEI " \"a\" *Title \"key\"",
     "key",
     {},
     false},
    {"every text block is read", "*Text \"a\"\r\n*Head \"key\"", "key", {}, true},
    {"DataDate passes over single quotes", "*DataDate 'key' \"x\"", "key", {}, false},
    {"DataDate reads the next double quotes", "*DataDate 'x' \"key\"", "key", {}, true},
    {"empty value lets the next word form", "*Title \"\"composer \"key\"", "key", {}, true},
    {"next word after empty value can be disabled",
     "*Title \"\"composer \"key\"",
     "key",
     {HeaderField::Composer},
     false},
    {"composed year is read as composer",
     "*" SAKKYOKU_NEN " \"key\"",
     "key",
     {HeaderField::ComposedYear},
     true},
    {"composed year is never its own field",
     "*" SAKKYOKU_NEN " \"key\"",
     "key",
     {HeaderField::Composer},
     false},
    {"value spans lines and holds stars", "*Title \"a*\r\n*key\"", "key", {}, true},
    {"star in music data starts a word", "*Title \"x\" o4 cdef *Composer \"key\"", "key", {}, true},
    {"word without quote reads to the end", "*Title and nothing more", "key", {}, false},

    // End of file
    {"unclosed value loses its last byte", "*Title \"keyX", "keyX", {}, false},
    {"unclosed value keeps the rest", "*Title \"keyX", "key", {}, true},
    {"0x1A cuts a value like the end", "*Title \"keyX\x1A\"", "keyX", {}, false},
    {"nothing after 0x1A is read", "*Title \"a\"\x1A*Composer \"key\"", "key", {}, false},
    {"opening quote as last byte", "*Title \"", "key", {}, false},

    // Matching
    {"key matched without regard to case", "*Title \"My Key\"", "KEY", {}, true},
    {"spaces count in the key", "*Title \"a key\"", " key", {}, true},
    {"spaces-only key", "*Title \"a  b\"", "  ", {}, true},
    {"full-width letters fold too", "*Title \"" FW_A_UPPER "\"", FW_A_SMALL, {}, true},
    {"ASCII key never matches full-width", "*Title \"" FW_A_UPPER "\"", "a", {}, false},
    {"key never matches a second byte", "*Title \"\x83\x5E\"", "^", {}, false},
    {"empty key never matches", "*Title \"a\"", "", {}, false},
    {"value ends at NUL", "*Title \"ab\0key\""s, "key", {}, false},
    {"key ends at NUL", "*Title \"abc\"", "b\0zz"s, {}, true},
    {"Cyrillic capital with a second byte below the small's",
     "*Title \"\x84\x40\"",  // the capital A, whose small letter is 0x84 0x70
     "\x84\x70",
     {},
     true},
    {"key only in the music data", "*Title \"x\"\r\no4 key cde", "key", {}, false},
    {"the key is fixed for a file", "*Title \"aaa\" *Composer \"bbb\"", "bbb", {}, true},
};

// Sizes 1 to 3 put block ends inside words, quotes and double-byte characters, while 4096 holds
// each table file in a single block.
class HeaderScannerCases : public ::testing::TestWithParam<std::tuple<Mode, std::size_t>> {};

// One scanner reads every file, as a judge does, so the key changes from one file to the next.
TEST_P(HeaderScannerCases, FindsExactlyTheEnabledValuesThatHoldTheKey) {
    const auto [mode, blockSize] = GetParam();
    HeaderScanner scanner(mode);
    for (const Case& c : kCases) {
        // Starts with every field enabled and clears only the row's disabled fields, each by its
        // index in the FieldSet.
        FieldSet enabled;
        enabled.set();
        for (const HeaderField field : c.disabled) {
            enabled.reset(fieldIndex(field));
        }
        // Each row gets a fresh source, but the scanner is reused across rows.
        MemorySource source(c.file, blockSize);
        EXPECT_EQ(scanner.scan(source, c.key, enabled), c.hit) << c.name;
    }
}

// Builds names such as SkipAhead_blocksOf3 for the pair of Mode::SkipAhead and a block size of 3.
std::string modeAndBlockSize(const ::testing::TestParamInfo<std::tuple<Mode, std::size_t>>& info) {
    const Mode mode = std::get<0>(info.param);
    return std::string(mode == Mode::SkipAhead ? "SkipAhead" : "ByteByByte") + "_blocksOf" +
           std::to_string(std::get<1>(info.param));
}

// Combine yields every pair: 2 modes times 4 block sizes gives 8 instantiations, each running the
// full table.
INSTANTIATE_TEST_SUITE_P(ModesAndBlockSizes, HeaderScannerCases,
                         ::testing::Combine(::testing::Values(Mode::SkipAhead, Mode::ByteByByte),
                                            ::testing::Values(1, 2, 3, 4096)),
                         modeAndBlockSize);

// Also right after a file that the same scanner found the key in.
TEST(HeaderScanner, KeyThatShiftJisCannotHoldMatchesNothing) {
    for (const Mode mode : {Mode::SkipAhead, Mode::ByteByByte}) {
        HeaderScanner scanner(mode);
        MemorySource found("*Title \"anything\"", 4096);
        EXPECT_TRUE(scanner.scan(found, "anything", FieldSet().set()));
        MemorySource source("*Title \"anything\"", 4096);
        // std::nullopt is passed where the key has no Shift-JIS form, and the scan must say false
        // even with every field enabled.
        EXPECT_FALSE(scanner.scan(source, std::nullopt, FieldSet().set()));
    }
}

TEST(HeaderScanner, ReadsToTheEndAfterAHitButNotPastA1A) {
    HeaderScanner scanner;
    MemorySource whole("*Title \"key\" and more music", 4);
    EXPECT_TRUE(scanner.scan(whole, "key", FieldSet().set()));
    // After a hit the scan still consumes the source to its end, so no block is left.
    EXPECT_TRUE(whole.nextBlock().empty());

    MemorySource cut("*Title \"key\"\x1A and what follows", 4);
    scanner.scan(cut, "key", FieldSet().set());
    // The bytes after 0x1A stay unread in the source, so another block is still there; the scan's
    // result is not checked here.
    EXPECT_FALSE(cut.nextBlock().empty());
}

// The values of a file are all told, even when its bytes alone say that it cannot match.
TEST(HeaderScanner, TellsTheListenerOfEveryValueOfAFileThatCannotMatch) {
    // Records each value in the order it is told, ignoring the field and the flag.
    struct Values : ScanListener {
        std::vector<std::string> read;
        void valueRead(HeaderField, std::string_view value, bool) override {
            read.emplace_back(value);
        }
    } values;
    HeaderScanner scanner;
    scanner.setListener(&values);
    MemorySource source("*Title \"a\"\r\n*Composer \"b\"", 4096);
    // zzz occurs nowhere in the bytes, yet both a and b must still reach the listener, in file
    // order.
    EXPECT_FALSE(scanner.scan(source, "zzz", FieldSet().set()));
    EXPECT_EQ(values.read, (std::vector<std::string>{"a", "b"}));
}

// A read that fails ends the scan where it failed: a value it cut short is never compared, while
// a hit found before it stands.
class FailsAfterItsBytes : public MemorySource {
  public:
    using MemorySource::MemorySource;
    bool failed() const override { return failed_; }
    bool exhausted() const override { return false; }
    // Once MemorySource returns an empty block, this source reports failure. Because exhausted is
    // always false, running out of bytes looks like a read error, not an end of file.
    std::string_view nextBlock() override {
        const std::string_view block = MemorySource::nextBlock();
        failed_ = block.empty();
        return block;
    }

  private:
    bool failed_ = false;
};

TEST(HeaderScanner, ReadErrorInsideAValueComparesNothing) {
    // The first file breaks off inside the value that holds the key, so there is no hit. In the
    // second, Title already matched before the Composer value is cut, so the hit stands.
    const std::pair<std::string, bool> cases[] = {
        {"*Title \"key and more", false},
        {"*Title \"key\" *Composer \"ab", true},
    };
    for (const auto& [file, hit] : cases) {
        HeaderScanner scanner;
        FailsAfterItsBytes source(file, 4);
        EXPECT_EQ(scanner.scan(source, "key", FieldSet().set()), hit) << file;
    }
}

// A value without its closing quote can be far longer than what the scanner holds at once; the
// answer must be that of comparing the whole value.
TEST(HeaderScanner, LongUnclosedValueMatchesAsAWhole) {
    constexpr std::size_t kLimit = HeaderScanner::kHeldValueLimit;
    const std::string key =
        "\x83\x5E"
        "Key";  // a double-byte character, then ASCII
    // Key positions: the start, straddling index kLimit (the 5-byte key covers kLimit-3 to
    // kLimit+1), just past it, and near the end of the value.
    const std::size_t around[] = {0, kLimit - 3, kLimit + 1, 3 * kLimit - 7};
    for (const std::size_t at : around) {
        for (const bool misaligned : {false, true}) {
            std::string value(3 * kLimit, 'a');
            for (std::size_t i = 0; i < value.size(); i += 2) {
                value[i] = '\x83';  // pairs of katakana keep a character boundary at even places
            }
            // The misaligned placement shifts the key one byte off the even character boundaries
            // that the filler keeps.
            value.replace(at + (misaligned ? 1 : 0), key.size(),
                          "\x83\x5E"
                          "KEY");
            // The expected answer comes from the sjis helpers run on the whole value without its
            // final byte, matching the table rows where an unclosed value loses its last byte.
            const bool expected = sjis::containsAtCharBoundary(
                sjis::toLower(value.substr(0, value.size() - 1)), sjis::toLower(key));
            HeaderScanner scanner;
            MemorySource source("*Title \"" + value, 64 * 1024 + 3);
            EXPECT_EQ(scanner.scan(source, key, FieldSet().set()), expected) << at << misaligned;
        }
    }
}

// What is kept of a long value is its end, which can spell a word; the value itself does not.
TEST(HeaderScanner, KeptEndOfALongValueSpellsNoWord) {
    // The head is let go at the first block end where the held value reaches the limit, keeping
    // the last two bytes; the value ends right there.
    constexpr std::size_t kBlock = 4096;
    const std::string head = "*Title \"";
    const std::size_t inFirstBlock = kBlock - head.size();
    // Ceiling division counts the further full blocks needed to bring the held value to at least
    // the limit. For example, were the limit 10000, the first block holds 4096-8=4088 bytes,
    // leaving 5912, which needs 2 blocks.
    const std::size_t blocksMore =
        (HeaderScanner::kHeldValueLimit - inFirstBlock + kBlock - 1) / kBlock;
    // The value then ends exactly at a block end, with hp as its last two bytes, the part kept
    // when the head is let go.
    std::string value(inFirstBlock + blocksMore * kBlock, 'a');
    value.replace(value.size() - 2, 2, "hp");
    HeaderScanner scanner;
    // After the closing quote comes x "zz". If the kept end were read as the word hp, its reader
    // would take zz as a value, as in the table row where a value spells a later word.
    MemorySource source(head + value + "\" x \"zz\"", kBlock);
    EXPECT_FALSE(scanner.scan(source, "zz", FieldSet().set()));
}

TEST(HeaderScanner, NulEndsALongValueEvenAfterItsHeadWasLetGo) {
    std::string value(3 * HeaderScanner::kHeldValueLimit, 'a');
    // The NUL at index 10 lies in the head that is let go long before the key at
    // 2*kHeldValueLimit, yet the value must still count as ending at it.
    value[10] = '\0';
    value.replace(2 * HeaderScanner::kHeldValueLimit, 3, "key");
    HeaderScanner scanner;
    MemorySource source("*Title \"" + value + "\"", 4096);
    EXPECT_FALSE(scanner.scan(source, "key", FieldSet().set()));
}

}  // namespace
}  // namespace plovik
