/*
 * Tests reading the [results] section into ResultColumnsSettings and writing it back. Table cases
 * pair file text with the settings read from it. Then one write is checked byte for byte and by
 * reading it back.
 */
#include "settings/result_columns_settings.h"

#include <gtest/gtest.h>

#include "settings/ini_document.h"

namespace plovik {
namespace {

using Sort = ResultColumnsSettings::Sort;

struct ReadCase {
    const char* name;
    const char* file;
    // Bad parts are dropped one by one. In Columns=0,18,x,2,2,-1,5 only 2 and 5 survive: 0, 18 and
    // -1 lie outside the fields, x is no number, and the second 2 repeats. Widths keeps only 90,
    // and $40 reads as 64.
    ResultColumnsSettings expected;
};

// Absent, the table is off with Title, Artist and Genre ready; what the file holds is read with
// the bad parts left out.
const ReadCase kReadCases[] = {
    {"absent", "", {}},
    {"written",
     "[results]\nShow=1\nColumns=3,1\nWidths=200,80,$40\nSort=3,desc\n",
     {true, {3, 1}, {200, 80, 64}, Sort{3, true}}},
    {"hand-written case",
     "[RESULTS]\nshow=1\ncolumns=17\nsort=0,asc\n",
     {true, {17}, {}, Sort{0, false}}},
    {"empty columns", "[results]\nColumns=\n", {false, {}, {}, std::nullopt}},
    {"bad fields and widths",
     "[results]\nColumns=0,18,x,2,2,-1,5\nWidths=0,-3,y,90\n",
     {false, {2, 5}, {90}, std::nullopt}},
    {"sort of a hidden column",
     "[results]\nColumns=1\nSort=2,asc\n",
     {false, {1}, {}, std::nullopt}},
    {"sort without a direction", "[results]\nSort=1\n", {}},
    {"sort in another direction", "[results]\nSort=1,up\n", {}},
};

class ReadResultColumns : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadResultColumns, TakesWhatTheFileHolds) {
    EXPECT_EQ(readResultColumnsSettings(IniDocument::parse(GetParam().file)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadResultColumns, ::testing::ValuesIn(kReadCases),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and hyphens go.
                             std::string name = testCase.param.name;
                             std::erase(name, ' ');
                             std::erase(name, '-');
                             return name;
                         });

TEST(WriteResultColumns, WritesEachKeySoThatItReadsBack) {
    const ResultColumnsSettings settings{true, {6, 1}, {150, 90, 120}, Sort{1, true}};
    IniDocument ini = IniDocument::parse("[results]\nSort=2,asc\nMine=1\n");
    writeResultColumnsSettings(ini, settings);
    // The write replaces Sort where it stands, keeps the unknown Mine key, appends the other keys
    // and ends lines with CRLF.
    EXPECT_EQ(ini.serialize(),
              "[results]\r\nSort=1,desc\r\nMine=1\r\nShow=1\r\nColumns=6,1\r\n"
              "Widths=150,90,120\r\n\r\n");
    EXPECT_EQ(readResultColumnsSettings(IniDocument::parse(ini.serialize())), settings);

    // Writing the defaults over a section that holds other values must also read back as the
    // defaults.
    writeResultColumnsSettings(ini, {});
    EXPECT_EQ(readResultColumnsSettings(IniDocument::parse(ini.serialize())),
              ResultColumnsSettings{});
}

}  // namespace
}  // namespace plovik
