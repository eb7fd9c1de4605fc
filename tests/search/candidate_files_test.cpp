#include "search/candidate_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/read_all.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using testing::readAll;

class CandidateFilesTest : public ::testing::TestWithParam<Reading> {
  protected:
    testing::TempFolder folder;
};

// Many more names than are read ahead, so that the reading side waits for room again and again;
// a file of several blocks goes on where its first block ended.
TEST_P(CandidateFilesTest, HandsOutEveryFileInTheOrderOfTheNames) {
    const std::string large(TextFileReader::kBlockSize + 5, 'c');
    folder.write("a.tav", "*Title \"a\"\n");
    folder.write("b.txt", "*Title \"b\"\n");
    folder.write("large.tav", large);
    folder.write("empty.tav", "");
    folder.write("other.doc", "*Title \"d\"\n");
    const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
        {"a.tav", "*Title \"a\"\n"}, {"gone.tav", std::nullopt}, {"b.txt", "*Title \"b\"\n"},
        {"other.doc", std::nullopt}, {"large.tav", large},       {"empty.tav", ""},
    };
    std::vector<std::string> names;
    for (int round = 0; round < 20; ++round) {
        for (const auto& [name, bytes] : expected) {
            names.push_back(name);
        }
    }
    const OpenFolder open(folder.path());
    CandidateFiles files(open, names, GetParam());

    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto& [name, bytes] = expected[index % expected.size()];
        CandidateFile& file = files.next();
        ASSERT_EQ(file.isDataFile(), bytes.has_value()) << index << " " << name;
        if (bytes) {
            EXPECT_FALSE(file.error()) << name;
            EXPECT_EQ(readAll(file), *bytes) << index << " " << name;
            // A file of no bytes cannot tell: the files of /proc say 0 too.
            EXPECT_EQ(file.exhausted(), !bytes->empty()) << name;
        }
    }
}

// A run stopped early leaves most names unread; the reading side stops with it.
TEST_P(CandidateFilesTest, StopsWhenTheRunLeavesEarly) {
    folder.write("a.tav", "*Title \"a\"\n");
    const std::vector<std::string> names(100000, "a.tav");
    const OpenFolder open(folder.path());
    {
        CandidateFiles files(open, names, GetParam());
        EXPECT_TRUE(files.next().isDataFile());
        EXPECT_EQ(readAll(files.next()), "*Title \"a\"\n");
    }
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Readings, CandidateFilesTest,
                         ::testing::Values(Reading::InTurn, Reading::Ahead),
                         [](const auto& reading) {
                             return reading.param == Reading::Ahead ? "Ahead" : "InTurn";
                         });

}  // namespace
}  // namespace plovik
