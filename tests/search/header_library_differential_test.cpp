// A run that judges files by their kept values must tell exactly what a run that reads every file
// tells, whatever happened to the files since the values were kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_identity.h"
#include "run_host.h"
#include "search/library/header_library.h"
#include "support/file_times.h"
#include "support/judge_then_change.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using namespace std::string_view_literals;
using testing::FakeHost;
using testing::TempFolder;

// All a user could tell one run from another by.
struct Outcome {
    std::vector<std::string> log;
    std::vector<std::optional<MatchedValue>> matches;
    RunEnd end;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << ::testing::PrintToString(outcome.log) << " matches";
    for (const std::optional<MatchedValue>& match : outcome.matches) {
        *out << ' '
             << (match ? std::to_string(fieldIndex(match->field)) + ":" +
                             ::testing::PrintToString(match->value)
                       : "none");
    }
}

struct RunKind {
    const char* name;
    bool listedFromTheFolder = false;
    bool listedAsJudged = false;
    bool tree = false;
    bool counted = false;
};

const RunKind kRunKinds[] = {
    {.name = "GivenNames"},
    {.name = "ListedNames", .listedFromTheFolder = true},
    {.name = "FolderListing", .listedAsJudged = true},
    {.name = "Tree", .tree = true},
    {.name = "CountedTree", .tree = true, .counted = true},
};

void PrintTo(const RunKind& kind, std::ostream* out) {
    *out << kind.name;
}

std::string runKindName(const ::testing::TestParamInfo<RunKind>& info) {
    return info.param.name;
}

// Names as narrowing gives them: some below the folder, some gone or not there yet.
const std::vector<std::string> kGivenNames = {"a.tav",     "b.txt",   "c.tav", "d.tav",
                                              "e.tav",     "h.tav",   "l.tav", "sub/f.tav",
                                              "sub/g.txt", "gone.tav"};

// In Shift-JIS: ASCII as written and in other letter cases, 花子, the full-width Ａ (whose small
// letter ａ c.tav holds), a key Shift-JIS cannot hold, the empty key, a key that spans the end of
// a.tav's title and the start of its composer, once as in the file and once as the two values are
// kept (their field and length bytes between them), and a key cut at a NUL.
const std::optional<std::string> kKeys[] = {
    "Plovik",
    "pLOVIK",
    "\x89\xD4\x8E\x71",
    "\x82\x60",
    std::nullopt,
    "",
    "ikOt",
    std::string("ik\x02\x05Ot"),
    std::string("b\0zz"sv),
};

FieldSet fieldsOf(std::initializer_list<HeaderField> fields) {
    FieldSet set;
    for (const HeaderField field : fields) {
        set.set(fieldIndex(field));
    }
    return set;
}

const FieldSet kFieldSets[] = {
    FieldSet().set(),
    fieldsOf({HeaderField::Title}),
    ~fieldsOf({HeaderField::Title, HeaderField::Composer, HeaderField::MidiDevice}),
};

// In turn with the deciding value; and on threads with little room and small blocks.
const JudgingOptions kJudgings[] = {
    {.recordMatches = true},
    {.threads = 4, .depth = 2, .blockSize = 5},
};

void check(bool done, const std::string& what) {
    if (!done) {
        throw std::system_error(errno, std::generic_category(), what);
    }
}

struct stat statusOf(const std::string& path) {
    struct stat status {};
    check(::lstat(path.c_str(), &status) == 0, path);
    return status;
}

void writeWithTimesOf(const TempFolder& folder, const std::string& name, std::string_view bytes,
                      const struct stat& times) {
    check(testing::writeWithTimesOf(folder.pathOf(name), bytes, times), name);
}

void rewriteKeepingTimes(const TempFolder& folder, const std::string& name,
                         std::string_view bytes) {
    writeWithTimesOf(folder, name, bytes, statusOf(folder.pathOf(name)));
}

void renameIn(const TempFolder& folder, const std::string& from, const std::string& to) {
    check(::rename(folder.pathOf(from).c_str(), folder.pathOf(to).c_str()) == 0, from);
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The same bytes with one changed, so that the size stays.
std::string withOneByteChanged(std::string bytes, std::size_t at) {
    bytes[at] = bytes[at] == 'X' ? 'Y' : 'X';
    return bytes;
}

using Library = std::shared_ptr<const HeaderLibrary>;

// Each change is made to the files as the ones before left them.
struct Change {
    const char* what;
    void (*make)(const TempFolder& folder, const Library& library);
};

const Change kChanges[] = {
    {"a.tav rewritten with its size and times",
     [](const TempFolder& folder, const auto&) {
         rewriteKeepingTimes(folder, "a.tav", "*Title \"Qlovik\"\n*Composer \"Other\"\n#A cdef\n");
     }},
    {"a.tav and b.txt swapped by renames",
     [](const TempFolder& folder, const auto&) {
         renameIn(folder, "a.tav", "swap.tmp");
         renameIn(folder, "b.txt", "a.tav");
         renameIn(folder, "swap.tmp", "b.txt");
     }},
    {"c.tav cut short within a value",
     [](const TempFolder& folder, const auto&) {
         check(::truncate(folder.pathOf("c.tav").c_str(), 30) == 0, "c.tav");
     }},
    {"a.tav grown",
     [](const TempFolder& folder, const auto&) {
         std::ofstream(folder.pathOf("a.tav"), std::ios::binary | std::ios::app)
             << "*Genre \"Plovik\"\n";
     }},
    {"e.tav replaced by a FIFO",
     [](const TempFolder& folder, const auto&) {
         check(::unlink(folder.pathOf("e.tav").c_str()) == 0, "e.tav");
         check(::mkfifo(folder.pathOf("e.tav").c_str(), 0600) == 0, "e.tav");
     }},
    {"d.tav deleted (kept aside as d.old)",
     [](const TempFolder& folder, const auto&) { renameIn(folder, "d.tav", "d.old"); }},
    // The system may give the new file the inode that the old one had.
    {"d.tav made anew with its old size and times",
     [](const TempFolder& folder, const auto&) {
         const struct stat old = statusOf(folder.pathOf("d.old"));
         check(::unlink(folder.pathOf("d.old").c_str()) == 0, "d.old");
         writeWithTimesOf(folder, "d.tav", "*Title \"Plovik\"\n\x1A*Genre \"x\"", old);
     }},
    {"a.tav linked again as h.tav",
     [](const TempFolder& folder, const auto&) {
         check(::link(folder.pathOf("a.tav").c_str(), folder.pathOf("h.tav").c_str()) == 0,
               "h.tav");
     }},
    {"a.tav written through h.tav with its size and times",
     [](const TempFolder& folder, const auto&) {
         rewriteKeepingTimes(folder, "h.tav",
                             withOneByteChanged(contentsOf(folder.pathOf("h.tav")), 12));
     }},
    {"b.txt given mode 000",
     [](const TempFolder& folder, const auto&) {
         check(::chmod(folder.pathOf("b.txt").c_str(), 0) == 0, "b.txt");
     }},
    {"b.txt given its mode back",
     [](const TempFolder& folder, const auto&) {
         check(::chmod(folder.pathOf("b.txt").c_str(), 0644) == 0, "b.txt");
     }},
    // Where the second write gets the time of the first, only the time of the read tells it.
    {"c.tav written twice within a clock tick, and read between",
     [](const TempFolder& folder, const Library& library) {
         const std::string bytes = contentsOf(folder.pathOf("c.tav"));
         rewriteKeepingTimes(folder, "c.tav", withOneByteChanged(bytes, 10));
         testing::judgeThenChange(
             folder.path(), library, "c.tav", {"Plovik", FieldSet().set()},
             [&] { rewriteKeepingTimes(folder, "c.tav", withOneByteChanged(bytes, 9)); });
     }},
    {"l.tav pointed at c.tav",
     [](const TempFolder& folder, const auto&) {
         folder.link("l.new", folder.pathOf("c.tav"));
         renameIn(folder, "l.new", "l.tav");
     }},
    {"the subfolder made anew with the same names, sizes and times",
     [](const TempFolder& folder, const auto&) {
         std::vector<std::pair<std::string, struct stat>> old;
         for (const std::string name : {"sub/f.tav", "sub/g.txt"}) {
             old.emplace_back(contentsOf(folder.pathOf(name)), statusOf(folder.pathOf(name)));
         }
         std::filesystem::remove_all(folder.pathOf("sub"));
         folder.makeFolder("sub");
         writeWithTimesOf(folder, "sub/f.tav", withOneByteChanged(old[0].first, 12), old[0].second);
         writeWithTimesOf(folder, "sub/g.txt", withOneByteChanged(old[1].first, 9), old[1].second);
     }},
};

class HeaderLibraryDifferentialTest : public ::testing::TestWithParam<RunKind> {
  protected:
    void SetUp() override {
        const FileDescriptor descriptor(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
        if (!keepsExactChangeTimes(descriptor.get())) {
            GTEST_SKIP() << folder.path()
                         << " is on a file system that does not keep exact change times";
        }
        host.folder = folder.path();
        host.listedFromTheFolder = GetParam().listedFromTheFolder;
        host.listedAsJudged = GetParam().listedAsJudged;
        host.tree = GetParam().tree;
        host.counted = GetParam().counted;
        folder.write("a.tav", "*Title \"Plovik\"\n*Composer \"Other\"\n#A cdef\n");
        folder.write("b.txt", "*Composer 'plovik'\n*Artist \"\x89\xD4\x8E\x71\"\n");
        folder.write("c.tav", "*Title \"\x82\x81\x82\x82\"\n*Comment \"PLOVIK and more words\"\n");
        folder.write("d.tav", "*Genre \"x\"\x1A*Title \"Plovik\"\n");
        folder.write("e.tav", "*MidiDeviceTitle \"Plovik\"\n*Text \"a\" *Head \"Plo");
        folder.link("l.tav", folder.pathOf("a.tav"));
        folder.makeFolder("sub");
        folder.write("sub/f.tav", "*Lyricist \"\x89\xD4\x8E\x71 Plovik\"\n");
        folder.write("sub/g.txt", "*Title \"Other\"\n*Artist \"b\0zz\"\n*Title \"Plovik\"\n"sv);
    }

    // A listing of the folder as the file list shows it, names in order.
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Outcome searchWith(Library used) {
        host.files = host.listedFromTheFolder ? listedNames() : kGivenNames;
        host.library = std::move(used);
        host.search(run);
        // How far a tree's listing had got when it told its progress depends on its threads.
        std::vector<std::string> log = host.sink->log;
        std::erase_if(log, [](const std::string& told) { return told.starts_with("listing "); });
        return {log, host.sink->matches, host.sink->end};
    }

    // With each set of fields, `keyCount` keys from the `first`, each with one of the ways of
    // judging: the first run of a set keeps what it read, the others judge by it. A run costs some
    // milliseconds, so a sequence of searches takes the keys and ways in turn, not all each time.
    void expectTheSameWithAndWithoutTheLibrary(const std::string& state, std::size_t first,
                                               std::size_t keyCount) {
        for (std::size_t set = 0; set < std::size(kFieldSets); ++set) {
            host.setFields(kFieldSets[set]);
            for (std::size_t turn = first + set; turn < first + set + keyCount; ++turn) {
                const std::optional<std::string>& key = kKeys[turn % std::size(kKeys)];
                host.setKey(key);
                host.judgingOptions = kJudgings[turn % std::size(kJudgings)];
                const Outcome read = searchWith(nullptr);
                EXPECT_EQ(searchWith(library), read)
                    << state << ", key " << ::testing::PrintToString(key) << ", fields "
                    << kFieldSets[set] << ", threads " << host.judgingOptions.threads;
            }
        }
    }

    // Each library file's inode: a library written again is a new file renamed over the old.
    std::map<std::string, ino_t> libraryFiles() const {
        std::map<std::string, ino_t> files;
        for (const auto& entry : std::filesystem::directory_iterator(libraryFolder.path())) {
            if (entry.path().filename() != "CACHEDIR.TAG") {
                files[entry.path().filename().string()] = statusOf(entry.path().string()).st_ino;
            }
        }
        return files;
    }

    TempFolder folder;
    TempFolder libraryFolder;
    Library library = std::make_shared<HeaderLibrary>(libraryFolder.path());
    FakeHost host;
    SearchRun run;
};

INSTANTIATE_TEST_SUITE_P(RunKinds, HeaderLibraryDifferentialTest, ::testing::ValuesIn(kRunKinds),
                         runKindName);

// Each change is searched for at once, while the library holds what the files were before, and
// again once the files have stood still, when the library keeps and uses what they are now. A
// change the library missed would stay missed, so the later searches with other keys show it.
TEST_P(HeaderLibraryDifferentialTest, EveryChangeToTheFilesIsSeen) {
    constexpr std::size_t kKeysOnceStill = 3;
    testing::waitUntilStill(folder.path());
    expectTheSameWithAndWithoutTheLibrary("as written", 0, std::size(kKeys));
    for (std::size_t index = 0; index < std::size(kChanges); ++index) {
        const Change& change = kChanges[index];
        change.make(folder, library);
        expectTheSameWithAndWithoutTheLibrary(std::string("at once: ") + change.what, index, 1);
        testing::waitUntilStill(folder.path());
        expectTheSameWithAndWithoutTheLibrary(std::string("still: ") + change.what,
                                              index * kKeysOnceStill, kKeysOnceStill);
    }
}

// Had the run not judged the files by their kept values, it would have kept what it read anew.
TEST_P(HeaderLibraryDifferentialTest, ASearchOfAnUnchangedFolderUsesTheLibraryAndWritesNone) {
    host.judgingOptions.recordMatches = true;
    testing::waitUntilStill(folder.path());
    const Outcome read = searchWith(nullptr);
    EXPECT_EQ(searchWith(library), read);
    const std::map<std::string, ino_t> written = libraryFiles();
    ASSERT_EQ(written.size(), 1U);

    EXPECT_EQ(searchWith(library), read);
    EXPECT_EQ(libraryFiles(), written);
}

// A few changed files are written as the library's additions, and the whole stays as it was, until
// the additions and the whole's out-of-date files come to an eighth of the whole: then the whole
// is written again, with them, and the additions go.
TEST_P(HeaderLibraryDifferentialTest, AFewChangesAreKeptAsAdditionsUntilTheyAreMany) {
    if (!host.listedFromTheFolder && !host.listedAsJudged && !host.tree) {
        GTEST_SKIP() << "given names see only some of the folder's files";
    }
    constexpr int kFiles = 48;
    for (int number = 0; number < kFiles; ++number) {
        folder.write("n" + std::to_string(number) + ".tav",
                     "*Title \"" + std::string(number % 3 == 0 ? "Plovik " : "Other ") +
                         std::to_string(number) + "\"\n");
    }
    const auto changeFiles = [&](int from, int to) {
        for (int number = from; number < to; ++number) {
            const std::string name = "n" + std::to_string(number) + ".tav";
            rewriteKeepingTimes(folder, name,
                                withOneByteChanged(contentsOf(folder.pathOf(name)), 1));
        }
        testing::waitUntilStill(folder.path());
    };
    const auto searchAndCompare = [&](const std::string& state) {
        const Outcome read = searchWith(nullptr);
        EXPECT_EQ(searchWith(library), read) << state;
    };
    const auto partsWritten = [&] {
        std::map<std::string, ino_t> parts;
        for (const auto& [name, inode] : libraryFiles()) {
            parts[name.ends_with(".new.lib") ? "additions" : "whole"] = inode;
        }
        return parts;
    };
    testing::waitUntilStill(folder.path());
    searchAndCompare("as written");
    const std::map<std::string, ino_t> first = partsWritten();
    ASSERT_EQ(first.size(), 1U);

    changeFiles(0, 2);
    searchAndCompare("two files changed");
    EXPECT_EQ(partsWritten().at("whole"), first.at("whole"));
    EXPECT_EQ(partsWritten().count("additions"), 1U);

    changeFiles(2, 3);
    searchAndCompare("three files changed");
    EXPECT_EQ(partsWritten().at("whole"), first.at("whole"));

    changeFiles(3, 12);
    searchAndCompare("twelve files changed");
    EXPECT_NE(partsWritten().at("whole"), first.at("whole"));
    EXPECT_EQ(partsWritten().count("additions"), 0U);
    searchAndCompare("twelve files changed, searched again");
}

}  // namespace
}  // namespace plovik
