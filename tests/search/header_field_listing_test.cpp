#include "search/header_field_listing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace plovik {
namespace {

using Field = HeaderField;

#define HARU_NO_OGAWA "\x8f\x74\x82\xcc\x8f\xac\x90\xec"  // 春の小川
#define OGAWA "\x8f\xac\x90\xec"                          // 小川
#define KYOKUMEI "\x8B\xC8\x96\xBC"                       // 曲名

}  // namespace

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
    std::optional<std::size_t> deciding;
};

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
        FieldSet enabled = FieldSet().set();
        for (const Field field : c.disabled) {
            enabled.reset(fieldIndex(field));
        }
        const HeaderFieldListing listing =
            listHeaderFields(folder.path(), "song.tav", c.key, enabled);
        EXPECT_EQ(listing.fields, c.fields) << c.name;
        EXPECT_EQ(listing.decidingField, c.deciding) << c.name;
        EXPECT_FALSE(listing.cutShort) << c.name;
        EXPECT_FALSE(listing.error) << c.name;
    }
}

TEST(HeaderFieldListing, FileThatCannotBeReadGivesWhy) {
    testing::TempFolder folder;
    folder.makeFolder("folder.tav");
    folder.link("mem.tav", "/proc/self/mem");  // opens, then fails to read
    const std::pair<const char*, int> cases[] = {
        {"missing.tav", 2}, {"folder.tav", 2}, {"mem.tav", 5}};
    for (const auto& [name, code] : cases) {
        const HeaderFieldListing listing =
            listHeaderFields(folder.path(), name, "a", FieldSet().set());
        ASSERT_TRUE(listing.error) << name;
        EXPECT_EQ(listing.error->code, code) << name;
        EXPECT_TRUE(listing.fields.empty()) << name;
    }
}

TEST(HeaderFieldListing, ReadsOnlyTheHeadOfAHugeFile) {
    testing::TempFolder folder;
    std::string file = "*Title \"top\"\r\n";
    file.resize(kListedBytes, 'c');
    file += "*Comment \"far\"\r\n";
    folder.write("huge.tav", file);
    const HeaderFieldListing listing =
        listHeaderFields(folder.path(), "huge.tav", "far", FieldSet().set());
    EXPECT_EQ(listing.fields, (std::vector<ListedField>{{Field::Title, "top"}}));
    EXPECT_FALSE(listing.decidingField);
    EXPECT_TRUE(listing.cutShort);
}

}  // namespace
}  // namespace plovik
