#include "search/search_run.h"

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
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/text_file_reader.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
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
    bool listedFromTheFolder = false;
    bool listedAsJudged = false;  // the run lists `folder` itself; `files` is not used
    bool fed = false;             // `files` come from a feed
    bool narrow = false;
    std::vector<std::string> resultList;
    std::optional<std::string> key = "Plovik";
    FieldSet fields = FieldSet().set();
    // Called with the number of the processEvents call, counted from 1: a user acting meanwhile.
    std::function<void(int)> onEvents;
    std::vector<std::string> log;
    // The terms each hit was judged by, in the order of the hits.
    std::vector<SearchTerms> hitTerms;
    JudgingOptions judgingOptions;

    SearchCandidates takeCandidates() override {
        const std::vector<std::string> names = narrow ? resultList : files;
        log.push_back("clear");
        resultList.clear();
        log.push_back("working " + std::to_string(names.size()));
        SearchCandidates candidates{folder, names, listedFromTheFolder, listedAsJudged};
        if (fed) {
            feed_.emplace(files);
            candidates.feed = &*feed_;
        }
        return candidates;
    }
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& /*match*/) override {
        log.push_back("+" + name);
        resultList.push_back(name);
        hitTerms.push_back(terms);
    }
    std::optional<std::string> searchKey() override { return key; }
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
    void progress(std::size_t index, std::size_t count) override {
        log.push_back(std::to_string(index) + "/" + std::to_string(count));
    }
    JudgingOptions judging() const override { return judgingOptions; }
    void waitForVerdict(VerdictWait& wait) override {
        if (onWait) {
            onWait();
        }
        wait.block();
    }

    // Called each time the run waits for a verdict from another thread.
    std::function<void()> onWait;

  private:
    int events_ = 0;
    std::optional<NameListFeed> feed_;
};

class SearchRunTest : public ::testing::Test {
  protected:
    SearchRunTest() { host.folder = folder.path(); }

    testing::TempFolder folder;
    FakeObserver host;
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
    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 2", "fields", "+gone.tav",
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
        ASSERT_TRUE(testing::passesWithin(10, [this] { return run.start(host) == RunEnd::Done; }));
        EXPECT_EQ(run.start(host), RunEnd::Done);
        EXPECT_THAT(host.resultList, ElementsAre("link.tav", "data.tav")) << listedFromTheFolder;
        EXPECT_THAT(host.log, ::testing::Contains("11/12"));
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
        EXPECT_EQ(run.start(host), RunEnd::Done);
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
    // Each hit says what its file was judged by, for its tooltip.
    EXPECT_EQ(host.hitTerms[0], (SearchTerms{"Plovik", FieldSet().set()}));
    EXPECT_EQ(host.hitTerms[1],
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
    // Calls 1 and 2 come before the first candidate's turn; call n + 2 before candidate n's.
    const auto edit = [composer](FakeObserver& user, int call) {
        switch (call - 2) {
            case 40:
                user.key = "t3";
                break;
            case 41:
                user.fields = composer;
                break;
            case 120:
                user.key = "c2";
                break;
            case 200:
                user.fields.set();
                break;
            case 250:
                user.key = std::nullopt;
                break;
            case 260:
                user.key = "t1";
                break;
            case 399:
                user.key = "c4";
                break;
            default:
                break;
        }
    };
    const auto runWith = [&](const JudgingOptions& options) {
        FakeObserver observer;
        observer.folder = folder.path();
        observer.files = host.files;
        observer.key = "t0";
        observer.judgingOptions = options;
        observer.onEvents = [&](int call) { edit(observer, call); };
        EXPECT_EQ(run.start(observer), RunEnd::Done);
        return std::pair(observer.resultList, observer.hitTerms);
    };

    const auto inTurn = runWith({});
    ASSERT_GT(inTurn.first.size(), 50u);
    for (const Judging& judging : kJudgings) {
        EXPECT_EQ(runWith(judging.options), inTurn) << judging.name;
    }
}

// A stop heard while the run waits for a long file lets the file go at once: its verdict and
// those after it are not reported.
TEST_F(SearchRunTest, StopDuringALongFileEndsTheRunWithoutWaitingForIt) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("long.tav", std::string(16 << 20, 'c') + std::string(kTitlePlovik));
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "long.tav", "c.tav"};
    // One byte a block: without the stop, reading the long file would take minutes.
    host.judgingOptions = {.threads = 2, .blockSize = 1};
    int waits = 0;
    host.onWait = [&] {
        if (host.resultList.size() == 1 && ++waits == 1) {
            run.requestStop();
        }
    };

    ASSERT_TRUE(testing::passesWithin(20, [this] {
        return run.start(host) == RunEnd::Done &&
               host.resultList == std::vector<std::string>{"a.tav"};
    }));
}

// Takes the turns on a thread of their own, as the main window does, and waits for them on the
// run's thread, from which it may act meanwhile.
class ApartObserver : public FakeObserver {
  public:
    bool takesTurnsApart() const override { return true; }
    void found(const std::string& name, const SearchTerms& terms,
               const std::optional<MatchedValue>& match) override {
        FakeObserver::found(name, terms, match);
        ++hits;
    }
    void waitForTurns(const std::atomic<bool>& over) override {
        while (!over) {
            if (whileWaiting) {
                whileWaiting();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        log.push_back("over");
    }
    void wakeUp() override { woken = true; }

    std::atomic<std::size_t> hits = 0;
    std::function<void()> whileWaiting;
    std::atomic<bool> woken = false;
};

class SearchRunApartTest : public ::testing::TestWithParam<Judging> {
  protected:
    SearchRunApartTest() {
        host.folder = folder.path();
        host.judgingOptions = GetParam().options;
    }

    testing::TempFolder folder;
    ApartObserver host;
    SearchRun run;
};

INSTANTIATE_TEST_SUITE_P(Judgings, SearchRunApartTest, ::testing::ValuesIn(kJudgings), judgingName);

// The turns on their own thread give what they give on the run's: the events are let run once, at
// the start, and the run's thread waits until the turns are over.
TEST_P(SearchRunApartTest, TurnsTakenApartGiveTheSameRun) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.txt", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    host.files = {"a.tav", "b.txt", "c.txt"};

    EXPECT_EQ(run.start(host), RunEnd::Done);

    EXPECT_THAT(host.log, ElementsAre("events", "show", "clear", "working 3",      //
                                      "0/3", "fields", "+a.tav", "1/3", "fields",  //
                                      "2/3", "fields", "+c.txt", "over", "hide"));
    EXPECT_TRUE(host.woken);
    EXPECT_FALSE(run.isRunning());
}

// A stop from the waiting thread reaches the turns inside a long file, and the next run starts
// afresh.
TEST_P(SearchRunApartTest, StopFromTheWaitingThreadEndsTheTurns) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("long.tav", std::string(16 << 20, 'c') + std::string(kTitlePlovik));
    folder.write("c.tav", kTitlePlovik);
    host.files = {"a.tav", "long.tav", "c.tav"};
    host.judgingOptions.blockSize = 1;
    host.whileWaiting = [this] {
        if (host.hits == 1) {
            run.requestStop();
        }
    };

    ASSERT_TRUE(testing::passesWithin(20, [this] {
        return run.start(host) == RunEnd::Done &&
               host.resultList == std::vector<std::string>{"a.tav"};
    }));
    host.whileWaiting = nullptr;
    folder.write("long.tav", kTitleOther);
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "c.tav"));
}

// Whatever fails during a run, also a failure thrown by its observer, leaves it idle with its
// windows as after a normal end, and able to start again.
TEST_P(SearchRunReadingTest, AFailureThrownThroughTheRunLeavesItIdle) {
    folder.write("a.tav", kTitlePlovik);
    folder.write("b.tav", kTitlePlovik);
    host.files = {"a.tav", "b.tav"};
    host.onEvents = [](int call) {
        if (call == 3) {
            throw std::runtime_error("no memory");
        }
    };

    EXPECT_THROW(static_cast<void>(run.start(host)), std::runtime_error);
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(host.log.back(), "hide");

    host.onEvents = nullptr;
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("a.tav", "b.tav"));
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

// A folder whose files are judged as the system lists them tells its hits in the file list's
// order, up to the first file in that order that cannot be read; the files after it are judged
// too, but not told.
TEST_P(SearchRunReadingTest, FolderListedAsJudgedTellsItsHitsInTheFileListsOrder) {
    for (const char* name : {"e.tav", "b.tav", "A.tav", "C.tav", "d.TXT", "f.txt", "D.tav"}) {
        folder.write(name, name == std::string_view("C.tav") ? kTitleOther : kTitlePlovik);
    }
    folder.makeFolder("g.tav");
    host.listedAsJudged = true;
    host.listedFromTheFolder = true;

    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav", "D.tav", "e.tav", "f.txt"));

    folder.link("c.tav", "/proc/self/mem");
    EXPECT_EQ(run.start(host), ioErrorFromErrno(EIO));
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav"));

    host.key = "";
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAre("A.tav", "b.tav", "C.tav", "c.tav", "D.tav", "d.TXT",
                                             "e.tav", "f.txt"));
}

// Candidates from a feed are judged as it gives them, and each hit is told at its turn, up to the
// first file that cannot be read.
TEST_P(SearchRunReadingTest, FedCandidatesAreToldAtTheirTurns) {
    folder.write("b.tav", kTitlePlovik);
    folder.write("a.tav", kTitleOther);
    folder.write("c.txt", kComposerPlovik);
    folder.link("d.tav", "/proc/self/mem");
    folder.write("e.tav", kTitlePlovik);
    host.files = {"b.tav", "a.tav", "c.txt", "d.tav", "e.tav"};
    host.listedFromTheFolder = true;
    host.fed = true;

    EXPECT_EQ(run.start(host), ioErrorFromErrno(EIO));
    EXPECT_THAT(host.resultList, ElementsAre("b.tav", "c.txt"));

    host.key = "";
    EXPECT_EQ(run.start(host), RunEnd::Done);
    EXPECT_THAT(host.resultList, ElementsAreArray(host.files));
}

TEST_F(SearchRunTest, FolderListedAsJudgedThatCannotBeListedHasNoFiles) {
    host.folder = folder.pathOf("missing");
    host.listedAsJudged = true;
    EXPECT_EQ(run.start(host), RunEnd::Done);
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
                       ::testing::ValuesIn(kJudgings)),
    [](const auto& testCase) {
        return std::string(std::get<FailureCase>(testCase.param).name) +
               std::get<Judging>(testCase.param).name;
    });

}  // namespace
}  // namespace plovik
