#include "search/run/search_run.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/text_file_reader.h"
#include "run_host.h"
#include "support/bounded_child.h"
#include "support/deep_chain.h"
#include "support/descriptor_limit.h"
#include "support/temp_folder.h"

namespace plovik {

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::failedWith;
using testing::FakeHost;
using testing::FakeSink;
using ::testing::IsEmpty;
using testing::kFinished;
using testing::kStopped;

constexpr std::string_view kTitlePlovik = "*Title \"Plovik\"\n#A cdef\n";
constexpr std::string_view kComposerPlovik = "* composer 'plovik'\n";
constexpr std::string_view kTitleOther = "*Title \"Other\"\n";

class SearchRunTest : public ::testing::Test {
  protected:
    SearchRunTest() { host.folder = folder.path(); }

    testing::TempFolder folder;
    FakeHost host;
    SearchRun run;
};

// The ways a run may judge its files, none of which may change what it does: in turn on its own
// thread; on threads with room for few verdicts and small blocks, so that the threads wait for
// room and a file comes in several blocks; as the programs do; and with threads that wait to
// judge until the files come from the disk.
struct Judging {
    const char* name;
    JudgingOptions options;
};

const Judging kJudgings[] = {
    {"InTurn", {}},
    {"FewThreadsSmallDepth", {.threads = 3, .depth = 2, .blockSize = 5}},
    {"ManyThreads", {.threads = 16}},
    {"FewJudgingWhileInMemory", {.threads = 4, .threadsWhileInMemory = 1}},
};

void PrintTo(const Judging& judging, std::ostream* out) {
    *out << judging.name;
}

std::string judgingName(const ::testing::TestParamInfo<Judging>& info) {
    return info.param.name;
}

// Reads files: run with each way of judging them.
class SearchRunReadingTest : public SearchRunTest, public ::testing::WithParamInterface<Judging> {
  protected:
    SearchRunReadingTest() { host.judgingOptions = GetParam().options; }
};

INSTANTIATE_TEST_SUITE_P(Judgings, SearchRunReadingTest, ::testing::ValuesIn(kJudgings),
                         judgingName);

TEST_P(SearchRunReadingTest, FreshRunScansTheFolderFilesInOrder) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.txt", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    host.files = {"a.tav", "b.txt", "c.txt"};
    host.resultList = {"old.tav"};

    EXPECT_EQ(host.search(run), kFinished);

    EXPECT_THAT(host.sink->log,
                ElementsAre("started", "0/3", "+a.tav", "1/3", "2/3", "+c.txt", "end"));
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "c.txt"));
    EXPECT_FALSE(run.isRunning());
}

TEST_P(SearchRunReadingTest, NarrowRunKeepsTheOrderOfThePreviousResults) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.txt", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    host.files = {"a.tav", "b.txt", "c.txt"};
    host.narrow = true;
    host.resultList = {"c.txt", "gone.tav", "b.txt", "a.tav"};

    EXPECT_EQ(host.search(run), kFinished);

    EXPECT_THAT(host.resultList, ElementsAre("c.txt", "a.tav"));
    EXPECT_THAT(host.sink->log, ::testing::Contains("3/4"));
}

// The previous results are looked up in the folder of this run, which may be another one.
TEST_P(SearchRunReadingTest, NarrowRunAfterAChangeOfFolderLooksInTheNewFolder) {
    folder.makeFolder("other");
    folder.write("other/b.tav", kTitlePlovik);
    host.narrow = true;
    host.resultList = {"a.tav", "b.tav"};

    host.folder = folder.pathOf("other");
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("b.tav"));

    host.folder = folder.pathOf("gone");
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, IsEmpty());
}

// An empty key lists the candidates as they stand: no file is looked at, nothing is tested.
TEST_F(SearchRunTest, EmptyKeyCopiesEveryCandidate) {
    host.setKey("");
    host.files = {"gone.tav", "SONG.TAV"};
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.sink->log, ElementsAre("started", "+gone.tav", "+SONG.TAV", "end"));

    host.narrow = true;
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("gone.tav", "SONG.TAV"));
}

TEST_F(SearchRunTest, FolderWithoutDataFilesStartsAndEnds) {
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.sink->log, ElementsAre("started", "end"));
}

// Every one of these contains the key, and none is a data file that may be opened, whether each
// is asked for before it is opened or not.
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
    const FileDescriptor socketFile(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    folder.pathOf("socket.tav").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketFile.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);
    // A name cut short would reach another file.
    const std::string cutAtNul("data.tav\0.tav", 13);
    host.files = {"SONG.TAV", "mixed.Txt", "song.tav.bak", "noext",  "folder.tav", "gone.tav",
                  tooLong,    "fifo.tav",  "socket.tav",   cutAtNul, "link.tav",   "data.tav"};

    for (const bool listedFromTheFolder : {false, true}) {
        host.listedFromTheFolder = listedFromTheFolder;
        ASSERT_TRUE(testing::passesWithin(10, [this] { return host.search(run) == kFinished; }));
        EXPECT_EQ(host.search(run), kFinished);
        EXPECT_THAT(host.resultList, ElementsAre("link.tav", "data.tav")) << listedFromTheFolder;
        EXPECT_THAT(host.sink->log, ::testing::Contains("11/12"));
    }
}

// A candidate below the folder is found by its relative path, whether the run has just listed it
// or it comes from elsewhere (narrow mode, a list of names); a path whose text or whose folders
// lead out of the folder is passed over. A link to a file is followed, as in the folder itself.
TEST_P(SearchRunReadingTest, RelativePathsReachOnlyFilesBelowTheFolder) {
    folder.write("outside.tav", kTitlePlovik);
    folder.makeFolder("top");
    folder.makeFolder("top/sub");
    folder.makeFolder("top/sub/deep");
    folder.write("top/sub/a.tav", kTitlePlovik);
    folder.write("top/sub/other.tav", kTitleOther);
    folder.write("top/sub/deep/b.txt", kComposerPlovik);
    folder.link("top/sub/to-file.tav", folder.pathOf("outside.tav"));
    folder.link("top/up", folder.path());
    folder.link("top/sub/loop", folder.pathOf("top"));
    host.folder = folder.pathOf("top");
    host.files = {"../outside.tav", "sub/../sub/a.tav", "./sub/a.tav",    "sub//a.tav",
                  "sub/a.tav/",     "/sub/a.tav",       "up/outside.tav", "sub/loop/sub/a.tav",
                  "gone/a.tav",     "sub/a.tav",        "sub/other.tav",  "sub/deep/b.txt",
                  "sub/to-file.tav"};
    for (const bool listedFromTheFolder : {false, true}) {
        host.listedFromTheFolder = listedFromTheFolder;
        EXPECT_EQ(host.search(run), kFinished);
        EXPECT_THAT(host.resultList, ElementsAre("sub/a.tav", "sub/deep/b.txt", "sub/to-file.tav"))
            << listedFromTheFolder;
    }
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
        const RunEnd end = host.search(run);
        done = true;
        swapper.join();
        return end == kFinished && !host.resultList.empty() &&
               host.resultList.size() < host.files.size();
    });

    EXPECT_TRUE(finished);
}

TEST_P(SearchRunReadingTest, StopRequestEndsTheRunBeforeTheNextCandidate) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kTitlePlovik);
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "b.tav", "c.tav"};

    EXPECT_EQ(host.search(run,
                          [this](std::size_t index) {
                              if (index == 1) {
                                  run.requestStop();
                              }
                          }),
              kStopped);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav"));
    EXPECT_THAT(std::vector(host.sink->log.end() - 2, host.sink->log.end()),
                ElementsAre("1/3", "stopped"));

    // The next run starts afresh.
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav", "c.tav"));
}

TEST_P(SearchRunReadingTest, KeyAndFieldsEditedDuringTheRunApplyFromTheNextFile) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", "*Title \"Other\"\n*Composer \"Other\"\n");
    folder.write("c.tav", kTitleOther);
    host.files = {"a.tav", "b.tav", "c.tav"};

    EXPECT_EQ(host.search(run,
                          [this](std::size_t index) {
                              if (index == 1) {
                                  host.setKey("other");
                                  host.setFields(FieldSet().set(fieldIndex(HeaderField::Composer)));
                              }
                          }),
              kFinished);

    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav"));
    // Each hit says what its file was judged by, for its tooltip.
    EXPECT_EQ(host.sink->hitTerms[0], (SearchTerms{"Plovik", FieldSet().set()}));
    EXPECT_EQ(host.sink->hitTerms[1],
              (SearchTerms{"other", FieldSet().set(fieldIndex(HeaderField::Composer))}));
}

// Many small files, judged far ahead of the run by the threads, while the key and the fields
// change at several turns: the hits, and the terms each was judged by, are those of judging every
// file at its turn.
TEST_F(SearchRunTest, EditsDuringARunGiveWhatJudgingEachFileAtItsTurnGives) {
    for (int i = 0; i < 400; ++i) {
        const std::string name = "f" + std::to_string(1000 + i) + ".tav";
        folder.write(name, "*Title \"t" + std::to_string(i % 7) + "\"\n*Composer \"c" +
                               std::to_string(i % 5) + "\"\n");
        host.files.push_back(name);
    }
    const FieldSet composer = FieldSet().set(fieldIndex(HeaderField::Composer));
    const auto edit = [composer](const FakeHost& user, std::size_t turn) {
        switch (turn) {
            case 40:
                user.setKey("t3");
                break;
            case 41:
                user.setFields(composer);
                break;
            case 120:
                user.setKey("c2");
                break;
            case 200:
                user.setFields(FieldSet().set());
                break;
            case 250:
                user.setKey(std::nullopt);
                break;
            case 260:
                user.setKey("t1");
                break;
            case 399:
                user.setKey("c4");
                break;
            default:
                break;
        }
    };
    const auto runWith = [&](const JudgingOptions& options) {
        FakeHost user;
        user.folder = folder.path();
        user.files = host.files;
        user.setKey("t0");
        user.judgingOptions = options;
        EXPECT_EQ(user.search(run, [&](std::size_t turn) { edit(user, turn); }), kFinished);
        return std::pair(user.resultList, user.sink->hitTerms);
    };

    const auto inTurn = runWith({});
    ASSERT_GT(inTurn.first.size(), 50u);
    for (const Judging& judging : kJudgings) {
        EXPECT_EQ(runWith(judging.options), inTurn) << judging.name;
    }
}

// A stop from another thread (the window's), while the run waits for a long file, lets the file
// go at once: its verdict and those after it are not reported, and the next run starts afresh.
// Meanwhile a second start is refused.
TEST_P(SearchRunReadingTest, StopFromAnotherThreadEndsTheRunInsideALongFile) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("long.tav", std::string(16 << 20, 'c') + std::string(kTitlePlovik));
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "long.tav", "c.tav"};
    // One byte a block: without the stop, reading the long file would take minutes.
    host.judgingOptions.blockSize = 1;

    ASSERT_TRUE(testing::passesWithin(20, [this] {
        EXPECT_TRUE(host.start(run));
        while (host.sink->hits == 0) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(run.isRunning());
        EXPECT_FALSE(run.start({.folder = host.folder,
                                .candidates = GivenNames{},
                                .terms = host.terms,
                                .judging = {},
                                .listingThreads = 0,
                                .library = nullptr},
                               std::make_shared<FakeSink>()));
        run.requestStop();
        run.waitUntilEnded();
        return host.sink->end == kStopped &&
               host.sink->results == std::vector<std::string>{"a.tav"};
    }));
    folder.write("long.tav", kTitleOther);
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "c.tav"));
}

// Whatever fails during a run, also a failure thrown on its thread, ends it with an error and
// leaves it able to start again.
TEST_P(SearchRunReadingTest, AFailureOnTheRunsThreadEndsItWithAnError) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kTitlePlovik);
    host.files = {"a.tav", "b.tav"};

    EXPECT_EQ(host.search(run,
                          [](std::size_t index) {
                              if (index == 1) {
                                  throw std::bad_alloc();
                              }
                          }),
              failedWith(ENOMEM));
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(host.sink->log.back(), "end");

    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav"));
}

TEST_F(SearchRunTest, KeyThatShiftJisCannotHoldMatchesNothing) {
    folder.write("a.tav", kTitlePlovik);
    host.files = {"a.tav"};
    host.setKey(std::nullopt);

    EXPECT_EQ(host.search(run), kFinished);

    EXPECT_THAT(host.resultList, IsEmpty());
    EXPECT_THAT(host.sink->log, ::testing::Contains("0/1"));
}

TEST_F(SearchRunTest, UncheckedFieldsAreNotCompared) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kComposerPlovik);
    host.files = {"a.tav", "b.tav"};
    host.setFields(FieldSet().set().reset(fieldIndex(HeaderField::Title)));

    EXPECT_EQ(host.search(run), kFinished);

    EXPECT_THAT(host.resultList, ElementsAre("b.tav"));
}

// A folder whose files are judged as the system lists them tells its hits in the file list's
// order, up to the first file in that order that cannot be read; the files after it are judged
// too, but not told.
TEST_P(SearchRunReadingTest, FolderListedAsJudgedTellsItsHitsInTheFileListsOrder) {
    for (const char* name : {"e.tav", "b.tav", "A.tav", "C.tav", "d.TXT", "f.txt", "D.tav"}) {
        folder.write(name, name == std::string_view("C.tav") ? kTitleOther : kTitlePlovik);
    }
    folder.makeFolder("g.tav");
    host.listedAsJudged = true;

    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav", "D.tav", "e.tav", "f.txt"));

    folder.link("c.tav", "/proc/self/mem");
    EXPECT_EQ(host.search(run), failedWith(EIO));
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav"));

    host.setKey("");
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav", "C.tav", "c.tav", "D.tav", "d.TXT",
                                             "e.tav", "f.txt"));
}

// A tree's files are judged as its listing gives them, and each hit is told at its turn, up to
// the first file that cannot be read.
TEST_P(SearchRunReadingTest, TreeFilesAreToldAtTheirTurns) {
    folder.write("a.tav", kTitleOther);
    folder.makeFolder("b");
    folder.write("b/b.tav", kTitlePlovik);
    folder.write("c.txt", kComposerPlovik);
    folder.link("d.tav", "/proc/self/mem");
    folder.write("e.tav", kTitlePlovik);
    host.tree = true;

    EXPECT_EQ(host.search(run), failedWith(EIO));
    EXPECT_THAT(host.resultList, ElementsAre("c.txt"));

    host.setKey("");
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "c.txt", "d.tav", "e.tav", "b/b.tav"));
}

// A chain of folders 2,000 deep whose 6,000 files each lie in a folder of their own (see
// makeDeepChain), searched as the window searches a folder with its subfolders, within a quarter
// of the descriptors a process may have by default: by one judging thread and by many.
TEST_F(SearchRunTest, ADeepTreeIsSearchedWholeWithinALowDescriptorLimit) {
    const std::vector<std::string> files = testing::makeDeepChain(folder.path(), 2000);
    host.tree = true;
    host.counted = true;
    constexpr std::size_t kJudgingThreads[] = {1, 16};
    for (const std::size_t threads : kJudgingThreads) {
        host.judgingOptions = {.threads = threads};
        EXPECT_TRUE(testing::passesWithin(300,
                                          [this, &files] {
                                              return testing::lowerDescriptorLimit(256) &&
                                                     host.search(run) == kFinished &&
                                                     host.resultList == files;
                                          }))
            << threads << " judging threads";
    }
}

TEST_F(SearchRunTest, FolderListedAsJudgedThatCannotBeListedHasNoFiles) {
    host.folder = folder.pathOf("missing");
    host.listedAsJudged = true;
    EXPECT_EQ(host.search(run), kFinished);
    EXPECT_THAT(host.resultList, IsEmpty());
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
      public ::testing::WithParamInterface<std::tuple<FailureCase, Judging>> {
  protected:
    SearchRunFailureTest() { host.judgingOptions = std::get<Judging>(GetParam()).options; }
};

// The run ends at the failing file and keeps what it found before.
TEST_P(SearchRunFailureTest, EndsTheRunWithTheErrorAndKeepsTheHits) {
    const FailureCase& failure = std::get<FailureCase>(GetParam());
    if (!std::filesystem::exists(failure.target)) {
        GTEST_SKIP() << failure.target << " is not available here";
    }
    folder.write("a.tav", kTitlePlovik);
    folder.link("bad.tav", failure.target);
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "bad.tav", "c.tav"};

    EXPECT_EQ(host.search(run), failedWith(failure.errorNumber));

    EXPECT_THAT(host.resultList, ElementsAre("a.tav"));
    EXPECT_EQ(host.sink->log.back(), "end");
    EXPECT_THAT(host.sink->log, ::testing::Not(::testing::Contains("2/3")));
    EXPECT_FALSE(run.isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SearchRunFailureTest,
    ::testing::Combine(::testing::Values(
                           // Reading memory at address 0 fails at once.
                           FailureCase{"ReadError", "/proc/self/mem", EIO},
                           // Write-only even for root, which passes over ordinary file permissions.
                           FailureCase{"OpenError", "/proc/sys/vm/drop_caches", EACCES}),
                       ::testing::ValuesIn(kJudgings)),
    [](const auto& testCase) {
        return std::string(std::get<FailureCase>(testCase.param).name) +
               std::get<Judging>(testCase.param).name;
    });

}  // namespace
}  // namespace plovik
