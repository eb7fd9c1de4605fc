/*
 * Checks listHeaderFields, which reads the head of one data file and returns its header fields in
 * the order read, the index of the first value holding the key, whether the read stopped short,
 * and any error. A table of small files covers how values are split and matched. Further tests
 * cover files that cannot be read and files longer than kListedBytes. The last tests give it a
 * HeaderLibrary and check that kept values replace the file's own only when the entry still
 * describes the file, with additions taking priority over the whole.
 */
#include "search/fields/header_field_listing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/open_folder.h"
#include "search/library/header_library.h"
#include "search/library/kept_entry_trust.h"
#include "search/library/library_entries.h"
#include "search/library/library_file.h"
#include "search/library/library_writer.h"
#include "search/values/kept_values.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using Field = HeaderField;

#define HARU_NO_OGAWA "\x8f\x74\x82\xcc\x8f\xac\x90\xec"  // 春の小川
// These four bytes are the last four of HARU_NO_OGAWA, so as a key they match inside that value.
#define OGAWA "\x8f\xac\x90\xec"                          // 小川
#define KYOKUMEI "\x8B\xC8\x96\xBC"                       // 曲名

}  // namespace

// Lets gtest print a ListedField as caption=value in failure messages. It sits in plovik, outside
// the unnamed namespace, so lookup on ListedField finds it.
void PrintTo(const ListedField& listed, std::ostream* out) {
    *out << fieldCaption(listed.field) << "=" << ::testing::PrintToString(listed.value);
}

namespace {

struct ListingCase {
    const char* name;
    std::string file;
    std::string key;
    std::vector<Field> disabled;
    std::vector<ListedField> fields;
    // Index into `fields` of the value that decides the match, or nullopt when no listed value
    // holds the key.
    std::optional<std::size_t> deciding;
};

// Every case is written over the same song.tav in turn, so no case depends on another's file.
const std::vector<ListingCase> kCases = {
    {"several fields, the matching one decides",
     "*Title \"Haru\"\r\n*Composer 'Okano'\r\n*Comment \"okano too\"\r\no4 cdef\r\n",
     "OKANO",
     {},
     {{Field::Title, "Haru"}, {Field::Composer, "Okano"}, {Field::Comment, "okano too"}},
     1},
    {"Japanese word and value",
     "*" KYOKUMEI " \"" HARU_NO_OGAWA "\"\r\n",
     OGAWA,
     {},
     {{Field::Title, HARU_NO_OGAWA}},
     0},
    // The title's value spells "hp", so the next quoted value is read as the home page.
    {"value that spells another field word",
     "*Title \"hp\"\r\n*Comment \"key\"\r\n",
     "key",
     {},
     {{Field::Title, "hp"}, {Field::HomePage, "key"}},
     1},
    {"unclosed value runs to the end and loses its last byte",
     "*Title \"Haru\r\n*Composer x",
     "zzz",
     {},
     {{Field::Title, "Haru\r\n*Composer "}},
     std::nullopt},
    {"disabled field is neither read nor listed",
     "*Title \"key\"\r\n*Comment \"key\"\r\n",
     "key",
     {Field::Title},
     {{Field::Comment, "key"}},
     0},
    {"second title is not read",
     "*Title \"a\"\r\n*Title \"key\"\r\n",
     "key",
     {},
     {{Field::Title, "a"}},
     std::nullopt},
    {"no key marks nothing", "*Title \"a\"\r\n", "", {}, {{Field::Title, "a"}}, std::nullopt},
    {"no header at all", "o4 cdef", "a", {}, {}, std::nullopt},
};

TEST(HeaderFieldListing, ListsTheFieldsAsTheScannerReadsThem) {
    testing::TempFolder folder;
    for (const ListingCase& c : kCases) {
        folder.write("song.tav", c.file);
        // Starts from every field enabled, then clears the ones a case disables.
        FieldSet enabled = FieldSet().set();
        for (const Field field : c.disabled) {
            enabled.reset(fieldIndex(field));
        }
        const HeaderFieldListing listing =
            listHeaderFields(folder.path(), "song.tav", c.key, enabled);
        EXPECT_EQ(listing.fields, c.fields) << c.name;
        EXPECT_EQ(listing.decidingField, c.deciding) << c.name;
        // No case reaches kListedBytes, so none may report a cut-short read.
        EXPECT_FALSE(listing.cutShort) << c.name;
        EXPECT_FALSE(listing.error) << c.name;
    }
}

TEST(HeaderFieldListing, FileThatCannotBeReadGivesWhy) {
    testing::TempFolder folder;
    // The name exists but is a folder, and like a missing name it is expected to give code 2.
    folder.makeFolder("folder.tav");
    folder.link("mem.tav", "/proc/self/mem");  // opens, then fails to read
    const std::pair<const char*, int> cases[] = {
        {"missing.tav", 2}, {"folder.tav", 2}, {"mem.tav", 5}};
    for (const auto& [name, code] : cases) {
        const HeaderFieldListing listing =
            listHeaderFields(folder.path(), name, "a", FieldSet().set());
        // ASSERT ends the test here, so error->code below is read only when an error is present.
        ASSERT_TRUE(listing.error) << name;
        EXPECT_EQ(listing.error->code, code) << name;
        EXPECT_TRUE(listing.fields.empty()) << name;
    }
}

TEST(HeaderFieldListing, ReadsOnlyTheHeadOfAHugeFile) {
    testing::TempFolder folder;
    std::string file = "*Title \"top\"\r\n";
    // Pads the title with 'c' up to exactly kListedBytes, so the comment starts one byte past what
    // is read: it is neither listed nor able to decide.
    file.resize(kListedBytes, 'c');
    file += "*Comment \"far\"\r\n";
    folder.write("huge.tav", file);
    const HeaderFieldListing listing =
        listHeaderFields(folder.path(), "huge.tav", "far", FieldSet().set());
    EXPECT_EQ(listing.fields, (std::vector<ListedField>{{Field::Title, "top"}}));
    EXPECT_FALSE(listing.decidingField);
    EXPECT_TRUE(listing.cutShort);
}

// Kept values that the file does not hold, so that a listing shows where it came from.
std::string keptValues(const std::vector<ListedField>& fields) {
    // Builds the kept-values string that a scan would have recorded for these fields, so the test
    // can make kept values the file does not hold.
    std::string values;
    KeptValuesRecorder recorder(values, nullptr);
    for (const ListedField& listed : fields) {
        recorder.valueRead(listed.field, listed.value, false);
    }
    return values;
}

struct KeptCase {
    const char* name;
    // The fields the library entry was kept for; it is compared with the fields the listing asks
    // for.
    FieldSet libraryFields;
    // Whether the entry is saved under the file's current identity or one whose modification time
    // is a nanosecond later.
    bool sameIdentity;
    std::string values;
    std::vector<ListedField> listed;
    std::optional<std::size_t> deciding;
};

TEST(HeaderFieldListing, TakesTheValuesKeptForTheFileAsItStands) {
    testing::TempFolder folder;
    testing::TempFolder libraryFolder;
    folder.makeFolder("sub");
    folder.write("sub/song.tav", "*Title \"read\"\r\n*Comment \"okano\"\r\n");
    const std::optional<FileIdentity> place = trustedFolderIdentity(OpenFolder(folder.path()));
    // Without a trusted folder identity no kept entry is used, so the cases could not tell kept
    // values from read ones.
    if (!place) {
        GTEST_SKIP() << "the test's folder is on a file system whose files are read every time";
    }
    const FileIdentity song = *OpenFolder(folder.pathOf("sub")).plainFileIdentity("song.tav");
    FileIdentity changed = song;
    ++changed.modifiedNs;
    FieldSet noTitle = FieldSet().set();
    noTitle.reset(fieldIndex(Field::Title));
    const std::vector<ListedField> read = {{Field::Title, "read"}, {Field::Comment, "okano"}};
    const std::vector<ListedField> kept = {
        {Field::Title, "kept"}, {Field::Composer, "Okano"}, {Field::Comment, "okano"}};
    // Only the first case lists the kept values. In every case index 1 decides: kept Composer
    // "Okano" and read Comment "okano" both hold the key "okano" regardless of letter case. The
    // fourth case cuts the values to 8 bytes, which leaves them unreadable, so the file is read.
    const std::vector<KeptCase> cases = {
        {"kept, the first value that holds the key decides", FieldSet().set(), true,
         keptValues(kept), kept, 1},
        {"changed since it was kept", FieldSet().set(), false, keptValues(kept), read, 1},
        {"kept for other fields", noTitle, true, keptValues(kept), read, 1},
        {"kept values not well formed", FieldSet().set(), true, keptValues(kept).substr(0, 8), read,
         1},
    };
    const HeaderLibrary library(libraryFolder.pathOf("library"));
    for (const KeptCase& c : cases) {
        // Clears the library so that each case sees only the entry it saves.
        library.clear();
        const KeptFile file{"sub/song.tav", c.sameIdentity ? song : changed, c.values};
        library.save({place->device, place->inode, c.libraryFields}, {file});
        const HeaderFieldListing listing =
            listHeaderFields(folder.path(), "sub/song.tav", "okano", FieldSet().set(), &library);
        EXPECT_EQ(listing.fields, c.listed) << c.name;
        EXPECT_EQ(listing.decidingField, c.deciding) << c.name;
        EXPECT_FALSE(listing.error) << c.name;
    }
}

// A run keeps the files it reads again in the additions: they are the later.
TEST(HeaderFieldListing, KeptAdditionsComeBeforeTheWhole) {
    testing::TempFolder folder;
    testing::TempFolder libraryFolder;
    folder.write("song.tav", "*Title \"read\"\r\n");
    const std::optional<FileIdentity> place = trustedFolderIdentity(OpenFolder(folder.path()));
    if (!place) {
        GTEST_SKIP() << "the test's folder is on a file system whose files are read every time";
    }
    const FileIdentity song = *OpenFolder(folder.path()).plainFileIdentity("song.tav");
    const HeaderLibrary library(libraryFolder.pathOf("library"));
    // The key names the folder by device and inode, with every field.
    const LibraryKey key{place->device, place->inode, FieldSet().set()};
    const std::string whole = keptValues({{Field::Title, "whole"}});
    const std::string added = keptValues({{Field::Title, "added"}});
    library.save(key, {{"song.tav", song, whole}});
    const std::unique_ptr<LibraryWriter> writer = library.startWriting(key);
    ASSERT_TRUE(writer);
    std::string entries;
    appendEntry({"song.tav", song, added}, entries);
    writer->append(entries);
    // Saves a second entry for the same file and identity as the additions part; the listing is
    // expected to prefer it over the whole.
    ASSERT_TRUE(library.finishWriting(*writer, key, HeaderLibrary::Part::Additions));
    EXPECT_EQ(listHeaderFields(folder.path(), "song.tav", "", FieldSet().set(), &library).fields,
              (std::vector<ListedField>{{Field::Title, "added"}}));
}

}  // namespace
}  // namespace plovik
