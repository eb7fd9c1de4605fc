/*
 * Tests readFirstValues, which takes the first value of each header field from a file's bytes, and
 * the packed form that carries those values. It then tests that a SearchRun hands each hit its
 * file's values through foundWithValues. The fixture writes a file with three fields, one with a
 * Genre, one with no header, and lists one more name that is never written. recordValues is
 * switched on. search() runs to the end and gives each hit's values keyed by file name.
 */
#include "search/values/first_values.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "run_host.h"
#include "search/library/header_library.h"

namespace plovik {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::FakeSink;

// Only fields with a non-empty value go into the map, so maps built in a test can be compared
// whole; a field with an empty value looks the same as one that is absent.
std::map<HeaderField, std::string> valuesOf(const FirstValues& values) {
    std::map<HeaderField, std::string> found;
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
        const auto field = static_cast<HeaderField>(i);
        if (!values.of(field).empty()) {
            found[field] = std::string(values.of(field));
        }
    }
    return found;
}

// The first of each field, the first text block, a value up to its NUL, and a star inside a
// value that a scan of fewer fields would take for a header word. A long value is cut where a
// character starts.
TEST(FirstValues, AreTheFirstOfEachFieldAsAScanOfEveryFieldReadsThem) {
    // The expected Genre keeps only the 255 'a's, so the cut falls before the bytes that follow
    // them, not inside them.
    const std::string longValue = std::string(255, 'a') + "\x82\xa0" + "tail";
    // The length of 12 keeps the NUL in the Comment value, which a plain C string would end at.
    // Artist must come out "Okano": the copy inside the quoted Title does not count, and neither
    // does the later one. TEXT comes before HEAD, so the text block is "one".
    const FirstValues values = readFirstValues(
        "*Title 'Haru *Artist \"x\"'\r\n*Artist \"Okano\"\r\n*Artist \"later\"\r\n"
        "*TEXT \"one\"\r\n*HEAD \"two\"\r\n*Comment \"" +
        std::string("before\0after", 12) + "\"\r\n*Genre \"" + longValue + "\"\r\n");
    EXPECT_EQ(valuesOf(values),
              (std::map<HeaderField, std::string>{{HeaderField::Title, "Haru *Artist \"x\""},
                                                  {HeaderField::Artist, "Okano"},
                                                  {HeaderField::TextBlocks, "one"},
                                                  {HeaderField::Comment, "before"},
                                                  {HeaderField::Genre, std::string(255, 'a')}}));
    // Unpacking the packed form must give back equal values.
    EXPECT_EQ(FirstValues::fromPacked(values.packed()), values);
    // Bytes that do not form a packed record unpack to empty values rather than to whatever they
    // hold.
    EXPECT_TRUE(FirstValues::fromPacked("\x40garbage").empty());
}

class SinkWithValues : public FakeSink {
  public:
    void foundWithValues(const std::string& name, const SearchTerms& terms,
                         const std::optional<MatchedValue>& match,
                         const FirstValues& found) override {
        // Records the values under the file name, then passes the hit to FakeSink::found too, so
        // the base sink counts it as it counts any other hit.
        values[name] = valuesOf(found);
        FakeSink::found(name, terms, match);
    }
    std::map<std::string, std::map<HeaderField, std::string>> values;
};

class RunWithValues : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "plovik_values_XXXXXX";
        // mkdtemp overwrites the XXXXXX in the buffer with the folder it made, which is why it
        // needs pattern's writable data().
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        write("a.tav", "*Title 'Haru *Artist \"x\"'\r\n*Artist \"Okano\"\r\n*Comment \"key\"\r\n");
        write("b.tav", "*Genre \"Folk\"\r\n");
        write("c.txt", "no header at all");
        host_.folder = folder_.string();
        // gone.tav is listed but never written, so the run meets a candidate it cannot open.
        host_.files = {"a.tav", "b.tav", "c.txt", "gone.tav"};
        host_.judgingOptions.recordValues = true;
        // The library keeps only files that have stood still for a moment.
        usleep(50000);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so it is flushed and closed before the statement ends and the
        // file is whole before anything else runs.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // The values each hit came with.
    std::map<std::string, std::map<HeaderField, std::string>> search() {
        auto sink = std::make_shared<SinkWithValues>();
        SearchRun run;
        // One listing thread and no watch: only the library, when one is set, changes how files
        // are judged.
        EXPECT_TRUE(run.start({.folder = host_.folder,
                               .candidates = host_.candidates(),
                               .terms = host_.terms,
                               .judging = host_.judgingOptions,
                               .listingThreads = 1,
                               .library = host_.library,
                               .watch = nullptr},
                              sink));
        run.waitUntilEnded();
        // A run that ended any other way would leave the values partial, so the end is checked
        // along with them.
        EXPECT_EQ(sink->end, testing::kFinished);
        return sink->values;
    }

    fs::path folder_;
    FakeHost host_;
};

const std::map<HeaderField, std::string> kValuesOfA = {{HeaderField::Title, "Haru *Artist \"x\""},
                                                       {HeaderField::Artist, "Okano"},
                                                       {HeaderField::Comment, "key"}};

// Whatever the fields searched, the file read whole or in blocks, by reading or from the values
// the library kept of it.
TEST_F(RunWithValues, AHitComesWithItsFileValuesHoweverItWasJudged) {
    // The library lives inside folder_, so TearDown's remove_all deletes it with the data files.
    const std::string library = folder_.string() + "/library";
    for (const bool kept : {false, true}) {
        host_.library = kept ? std::make_shared<const HeaderLibrary>(library) : nullptr;
        for (const FieldSet fields :
             {FieldSet().set(), FieldSet().set(fieldIndex(HeaderField::Comment))}) {
            // A block size of 7 splits a.tav's header over many blocks.
            for (const std::size_t blockSize : {TextFileReader::kBlockSize, std::size_t{7}}) {
                host_.setFields(fields);
                host_.judgingOptions.blockSize = blockSize;
                host_.setKey("key");
                // Eight runs in all, two library settings times two field sets times two block
                // sizes, and each must give a.tav alone with the same values.
                EXPECT_EQ(search(), (std::map<std::string, std::map<HeaderField, std::string>>{
                                        {"a.tav", kValuesOfA}}))
                    << kept << fields << blockSize;
            }
        }
    }
}

// An empty key lists every candidate as it stands, each with what values it has.
TEST_F(RunWithValues, AnEmptyKeyListsEveryCandidateWithItsValues) {
    host_.setKey("");
    const std::map<std::string, std::map<HeaderField, std::string>> expected = {
        {"a.tav", kValuesOfA},
        {"b.tav", {{HeaderField::Genre, "Folk"}}},
        {"c.txt", {}},
        {"gone.tav", {}}};
    // c.txt and gone.tav have no header, so they come back with empty maps.
    EXPECT_EQ(search(), expected);
    // With listedAsJudged set, gone.tav drops out and c.txt, which has no header, is still listed.
    host_.listedAsJudged = true;
    std::map<std::string, std::map<HeaderField, std::string>> listed = expected;
    listed.erase("gone.tav");
    EXPECT_EQ(search(), listed);
}

}  // namespace
}  // namespace plovik
