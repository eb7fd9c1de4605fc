#include "search/search_run.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/text_file_reader.h"
#include "search/paced_source.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kTitlePlovik = "*Title \"Plovik\"\n#A cdef\n";
constexpr std::string_view kComposerPlovik = "* composer 'plovik'\n";
constexpr std::string_view kTitleOther = "*Title \"Other\"\n";

// The program around the run, as a test sees it: answers from its fields, takes the candidates as
// the main window does, and logs every call that shows or changes something.
class FakeObserver : public SearchObserver {
  public:
    std::string folder;
    std::vector<std::string> files;
    bool narrow = false;
    std::vector<std::string> resultList;
    std::optional<std::string> key = "Plovik";
    FieldSet fields = FieldSet().set();
    // Called with the number of the processEvents call, counted from 1: a user acting meanwhile.
    std::function<void(int)> onEvents;
    // When set, gives the key for each read, counted from 1, in place of `key`.
    std::function<std::optional<std::string>(int)> keyAtRead;
    std::vector<std::string> log;
    Reading readingMode = Reading::InTurn;

    SearchCandidates takeCandidates() override {
        const std::vector<std::string> names = narrow ? resultList : files;
        log.push_back("clear");
        resultList.clear();
        log.push_back("working " + std::to_string(names.size()));
        return {folder, names};
    }
    void found(const std::string& name) override {
        log.push_back("+" + name);
        resultList.push_back(name);
    }
    std::optional<std::string> searchKey() override {
        ++keyReads_;
        return keyAtRead ? keyAtRead(keyReads_) : key;
    }
    FieldSet enabledFields() override {
        log.push_back("fields");
        return fields;
    }
    void processEvents() override {
        log.push_back("events");
        if (onEvents) {
            onEvents(++events_);
        }
    }
    void runStarted() override { log.push_back("show"); }
    void runEnded() override { log.push_back("hide"); }
    void progress(const std::string& text) override { log.push_back(text); }
    Reading reading() const override { return readingMode; }

  private:
    int events_ = 0;
    int keyReads_ = 0;
};

class SearchRunTest : public ::testing::Test {
  protected:
    SearchRunTest() { host.folder = folder.path(); }

    testing::TempFolder folder;
    FakeObserver host;
    SearchRun run;
};

std::string readingName(Reading reading) {
    return reading == Reading::Ahead ? "Ahead" : "InTurn";
}

// Reads files: run with each way of reading them, which must not change what the run does.
class SearchRunReadingTest : public SearchRunTest, public ::testing::WithParamInterface<Reading> {
  protected:
    SearchRunReadingTest() { host.readingMode = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Readings, SearchRunReadingTest,
                         ::testing::Values(Reading::InTurn, Reading::Ahead),
                         [](const auto& reading) { return readingName(reading.param); });

TEST_P(SearchRunReadingTest, FreshRunScansTheFolderFilesInOrder) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.txt", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    host.files = {"a.tav", "b.txt", "c.txt"};
    host.resultList = {"old.tav"};

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 3",  //
                                      "events", "0/3", "fields", "+a.tav",     //
                                      "events", "1/3", "fields",               //
                                      "events", "2/3", "fields", "+c.txt", "hide"));
    EXPECT_EQ(run.searchDir(), folder.path());
    EXPECT_FALSE(run.isRunning());
}

TEST_P(SearchRunReadingTest, NarrowRunKeepsTheOrderOfThePreviousResults) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.txt", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    host.files = {"a.tav", "b.txt", "c.txt"};
    host.narrow = true;
    host.resultList = {"c.txt", "gone.tav", "b.txt", "a.tav"};

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, ElementsAre("c.txt", "a.tav"));
    EXPECT_THAT(host.log, ::testing::Contains("working 4"));
}

// The previous results are looked up in the folder of this run, which may be another one.
TEST_P(SearchRunReadingTest, NarrowRunAfterAChangeOfFolderLooksInTheNewFolder) {
    folder.makeFolder("other");
    folder.write("other/b.tav", kTitlePlovik);
    host.narrow = true;
    host.resultList = {"a.tav", "b.tav"};

    host.folder = folder.pathOf("other");
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("b.tav"));

    host.folder = folder.pathOf("gone");
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, IsEmpty());
}

// An empty key lists the candidates as they stand: no file is looked at, nothing is tested.
TEST_F(SearchRunTest, EmptyKeyCopiesEveryCandidate) {
    host.key = "";
    host.files = {"gone.tav", "SONG.TAV"};
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 2", "+gone.tav",
                                      "+SONG.TAV", "hide"));

    host.narrow = true;
    host.log.clear();
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("gone.tav", "SONG.TAV"));
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "events"), 1);
}

TEST_F(SearchRunTest, FolderWithoutDataFilesShowsAndHidesTheProgress) {
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 0", "hide"));
}

// Every one of these contains the key, and none is a data file that may be opened.
TEST_P(SearchRunReadingTest, SkipsWhatIsNoDataFile) {
    const std::string tooLong = std::string(300, 'x') + ".tav";
    folder.write("SONG.TAV", kTitlePlovik);
    folder.write("mixed.Txt", kTitlePlovik);
    folder.write("song.tav.bak", kTitlePlovik);
    folder.write("noext", kTitlePlovik);
    folder.makeFolder("folder.tav");
    folder.write("folder.tav/inner.tav", kTitlePlovik);
    folder.write("data.tav", kTitlePlovik);
    folder.link("link.tav", folder.pathOf("data.tav"));
    ASSERT_EQ(mkfifo(folder.pathOf("fifo.tav").c_str(), 0600), 0);
    // Names that are no bare names would reach a file of another folder, or a file cut short.
    const std::string throughFolder = "folder.tav/inner.tav";
    const std::string cutAtNul("data.tav\0.tav", 13);
    host.files = {"SONG.TAV", "mixed.Txt", "song.tav.bak", "noext",  "folder.tav", "gone.tav",
                  tooLong,    "fifo.tav",  throughFolder,  cutAtNul, "link.tav",   "data.tav"};

    ASSERT_TRUE(testing::passesWithin(10, [this] { return run.start(host) == RunEnd::Done; }));
    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, ElementsAre("link.tav", "data.tav"));
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "fields"), 2);
    EXPECT_THAT(host.log, ::testing::Contains("11/12"));
}

// A file that turns into a FIFO between its look-up and its opening is passed over like any
// other thing that is no file, and never holds the run; the swap is repeated until it lands in
// that moment many times over.
TEST_P(SearchRunReadingTest, AFileSwappedForAFifoDuringTheRunDoesNotHoldIt) {
    folder.write("song.tav", kTitlePlovik);
    ASSERT_EQ(mkfifo(folder.pathOf("swap").c_str(), 0600), 0);
    host.files.assign(100000, "song.tav");

    const bool finished = testing::passesWithin(60, [this] {
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            while (!done) {
                renameat2(AT_FDCWD, folder.pathOf("song.tav").c_str(), AT_FDCWD,
                          folder.pathOf("swap").c_str(), RENAME_EXCHANGE);
            }
        });
        const auto error = run.start(host);
        done = true;
        swapper.join();
        return error == RunEnd::Done && !host.resultList.empty() &&
               host.resultList.size() < host.files.size();
    });

    EXPECT_TRUE(finished);
}

TEST_P(SearchRunReadingTest, StopRequestEndsTheRunBeforeTheNextCandidate) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kTitlePlovik);
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "b.tav", "c.tav"};
    host.onEvents = [this](int call) {
        if (call == 3) {
            run.requestStop();
        }
    };

    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav"));
    EXPECT_THAT(std::vector(host.log.end() - 3, host.log.end()),
                ElementsAre("events", "1/3", "hide"));

    // The next run starts with the flag cleared.
    host.onEvents = nullptr;
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav", "c.tav"));
}

// A file that arrives slowly, a block every 20 ms: longer than a frame.
class SlowSource : public BlockSource {
  public:
    explicit SlowSource(int blocks) : blocksLeft_(blocks) {}

    std::string_view nextBlock() override {
        if (blocksLeft_ == 0) {
            return {};
        }
        --blocksLeft_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return "*Title \"x\"\n";
    }

  private:
    int blocksLeft_;
};

// The events run between the blocks of a long file once a frame has passed since the last
// time; the first block follows the run's own pause before the file, and the second sets the
// clock.
TEST_F(SearchRunTest, EventsRunWithinALongFileAtTheDisplaysPace) {
    for (const auto& [blocks, expectedEvents] : {std::pair(1, 0), std::pair(5, 4)}) {
        host.log.clear();
        SlowSource slow(blocks);
        PacedSource paced(slow, host);
        while (!paced.nextBlock().empty()) {
        }
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "events"), expectedEvents) << blocks;
    }
}

TEST_P(SearchRunReadingTest, KeyAndFieldsEditedDuringTheRunApplyFromTheNextFile) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", "*Title \"Other\"\n*Composer \"Other\"\n");
    folder.write("c.tav", kTitleOther);
    host.files = {"a.tav", "b.tav", "c.tav"};
    host.onEvents = [this](int call) {
        if (call == 3) {
            host.key = "other";
            host.fields = FieldSet().set(fieldIndex(HeaderField::Composer));
        }
    };

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav"));
}

// The key is read at every comparison, not once per file: here it changes between the title's
// comparison and the composer's, which a block of music data keeps apart.
TEST_P(SearchRunReadingTest, KeyIsReadAtEveryComparison) {
    folder.write("a.tav", "*Title \"Alpha\"\n" + std::string(TextFileReader::kBlockSize, 'c') +
                              "\n*Composer \"Beta\"\n");
    host.files = {"a.tav"};
    host.keyAtRead = [](int read) -> std::optional<std::string> {
        return read <= 2 ? "Zeta" : "Beta";
    };

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, ElementsAre("a.tav"));
}

TEST_F(SearchRunTest, KeyThatShiftJisCannotHoldMatchesNothing) {
    folder.write("a.tav", kTitlePlovik);
    host.files = {"a.tav"};
    host.key = std::nullopt;

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, IsEmpty());
    EXPECT_THAT(host.log, ::testing::Contains("0/1"));
}

TEST_F(SearchRunTest, UncheckedFieldsAreNotCompared) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kComposerPlovik);
    host.files = {"a.tav", "b.tav"};
    host.fields = FieldSet().set().reset(fieldIndex(HeaderField::Title));

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.resultList, ElementsAre("b.tav"));
}

TEST_F(SearchRunTest, StartDuringARunIsRefused) {
    folder.write("a.tav", kTitlePlovik);
    host.files = {"a.tav"};
    host.onEvents = [this](int call) {
        if (call == 2) {
            EXPECT_TRUE(run.isRunning());
            EXPECT_EQ(run.start(host), RunEnd::Refused);
        }
    };

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 1", "events", "0/1",
                                      "fields", "+a.tav", "hide"));
}

struct FailureCase {
    const char* name;
    const char* target;  // what the failing data file links to
    int errorNumber;
};

// Names the case in test output in place of its bytes.
void PrintTo(const FailureCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class SearchRunFailureTest
    : public SearchRunTest,
      public ::testing::WithParamInterface<std::tuple<FailureCase, Reading>> {
  protected:
    SearchRunFailureTest() { host.readingMode = std::get<Reading>(GetParam()); }
};

// The run ends at the failing file, keeps what it found before, and hides the progress.
TEST_P(SearchRunFailureTest, EndsTheRunWithTheErrorAndKeepsTheHits) {
    const FailureCase& failure = std::get<FailureCase>(GetParam());
    if (!std::filesystem::exists(failure.target)) {
        GTEST_SKIP() << failure.target << " is not available here";
    }
    folder.write("a.tav", kTitlePlovik);
    folder.link("bad.tav", failure.target);
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "bad.tav", "c.tav"};

    EXPECT_EQ(run.start(host), ioErrorFromErrno(failure.errorNumber));

    EXPECT_THAT(host.resultList, ElementsAre("a.tav"));
    EXPECT_EQ(host.log.back(), "hide");
    EXPECT_THAT(host.log, ::testing::Not(::testing::Contains("2/3")));
    EXPECT_FALSE(run.isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SearchRunFailureTest,
    ::testing::Combine(::testing::Values(
                           // Reading memory at address 0 fails at once.
                           FailureCase{"ReadError", "/proc/self/mem", EIO},
                           // Write-only even for root, which passes over ordinary file permissions.
                           FailureCase{"OpenError", "/proc/sys/vm/drop_caches", EACCES}),
                       ::testing::Values(Reading::InTurn, Reading::Ahead)),
    [](const auto& testCase) {
        return std::string(std::get<FailureCase>(testCase.param).name) +
               readingName(std::get<Reading>(testCase.param));
    });

}  // namespace
}  // namespace plovik
