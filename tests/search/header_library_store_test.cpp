#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_identity.h"
#include "platform/own_folder.h"
#include "run_host.h"
#include "search/library/header_library.h"
#include "search/library/library_file.h"
#include "search/library/library_writer.h"
#include "support/bounded_child.h"
#include "support/sample_library.h"
#include "support/temp_folder.h"
#include "support/tmpfs_mount.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kSampleKey;
using testing::SampleLibrary;
using testing::TempFolder;
using testing::TmpfsMount;

constexpr std::string_view kLibraryWriter = LIBRARY_WRITER;
// A few thousand files, some hundreds of kilobytes.
constexpr std::size_t kLargeSample = 3000;

// Whether `library` holds the files of `sample` and no others, every entry sound.
::testing::AssertionResult holdsExactly(const std::shared_ptr<const LibraryFile>& library,
                                        const SampleLibrary& sample) {
    if (!library) {
        return ::testing::AssertionFailure() << "no library";
    }
    if (library->size() != sample.files().size()) {
        return ::testing::AssertionFailure() << library->size() << " entries";
    }
    for (std::size_t index = 0; index < library->size(); ++index) {
        if (!library->at(index)) {
            return ::testing::AssertionFailure() << "entry " << index << " is damaged";
        }
    }
    for (const KeptFile& file : sample.files()) {
        const std::optional<LibraryFile::Found> found = library->find(file.name);
        if (!found || found->file.identity != file.identity || found->file.values != file.values) {
            return ::testing::AssertionFailure() << file.name << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// None when there is no such folder; the tag that marks it as a cache left out.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        if (entry.path().filename() != "CACHEDIR.TAG") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool isLibraryName(std::string_view name) {
    return name.ends_with(".lib");
}

// The path of the one library in `folder`.
std::string libraryPathIn(const std::string& folder) {
    const std::vector<std::string> names = namesIn(folder);
    const auto library = std::find_if(names.begin(), names.end(), isLibraryName);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), isLibraryName), 1);
    return library == names.end() ? std::string() : folder + "/" + *library;
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
}

void setModifiedAgo(const std::string& path, std::chrono::seconds age) {
    const std::int64_t then = realTimeNs() - std::chrono::nanoseconds(age).count();
    const timespec time{.tv_sec = then / 1'000'000'000, .tv_nsec = then % 1'000'000'000};
    const std::array<timespec, 2> times = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0) << path;
}

// Starts the library writer on `folder` and returns once it has begun, with its process id.
pid_t startWriter(const std::string& folder, const char* variants, std::size_t count) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return -1;
    }
    const std::string countText = std::to_string(count);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execl(kLibraryWriter.data(), kLibraryWriter.data(), folder.c_str(), variants,
                countText.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipe[1]);
    char begun = 0;
    const bool hasBegun = child > 0 && ::read(pipe[0], &begun, 1) == 1;
    ::close(pipe[0]);
    EXPECT_TRUE(hasBegun);
    return child;
}

std::chrono::microseconds timeOfOneSave(const SampleLibrary& sample) {
    const TempFolder cache;
    const auto start = std::chrono::steady_clock::now();
    HeaderLibrary(cache.path()).save(kSampleKey, sample.files());
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// A writer killed at any moment leaves the library it wrote last whole, or none before its first
// rename: never a part, never one pieced together from two. What killed writers leave behind is
// removed by a later save once it is old enough to be no writer's any more.
TEST(HeaderLibraryStoreTest, AWriterKilledAtAnyMomentLeavesOneWholeLibrary) {
    const TempFolder cache;
    const HeaderLibrary library(cache.path());
    const SampleLibrary a('A', kLargeSample);
    const SampleLibrary b('B', kLargeSample);
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to a few saves long, however quickly this build saves, so that a kill falls anywhere.
    std::uniform_int_distribution<std::chrono::microseconds::rep> delayUs(
        0, 3 * timeOfOneSave(a).count());

    bool someLibraryWasThere = false;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t writer = startWriter(cache.path(), "AB", kLargeSample);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::shared_ptr<const LibraryFile> loaded = library.load(kSampleKey);
        if (!loaded) {
            EXPECT_FALSE(someLibraryWasThere);
            EXPECT_THAT(namesIn(cache.path()),
                        ::testing::Not(::testing::Contains(::testing::EndsWith(".lib"))));
            continue;
        }
        someLibraryWasThere = true;
        EXPECT_TRUE(holdsExactly(loaded, a) || holdsExactly(loaded, b));
    }
    ASSERT_TRUE(someLibraryWasThere);

    const std::string libraryPath = libraryPathIn(cache.path());
    for (const std::string& name : namesIn(cache.path())) {
        setModifiedAgo(cache.pathOf(name), std::chrono::minutes(11));
    }
    const std::string writing = libraryPath + ".q7Tz0b";  // of a writer going on now
    writeFile(writing, "part");
    library.save(kSampleKey, a.files());
    EXPECT_THAT(namesIn(cache.path()),
                ElementsAre(std::filesystem::path(libraryPath).filename().string(),
                            std::filesystem::path(writing).filename().string()));
    EXPECT_TRUE(holdsExactly(library.load(kSampleKey), a));
}

// Two writers at once, each saving its own library over and over while a reader loads it: the
// reader finds one of the two whole every time, and so does the first load after them.
TEST(HeaderLibraryStoreTest, TwoWritersAtOnceLeaveOneOfTheirLibrariesWhole) {
    const TempFolder cache;
    const HeaderLibrary library(cache.path());
    const SampleLibrary a('A', kLargeSample);
    const SampleLibrary b('B', kLargeSample);
    std::atomic<int> writing = 2;
    const auto writeOver = [&](const SampleLibrary& sample) {
        for (int round = 0; round < 100; ++round) {
            library.save(kSampleKey, sample.files());
        }
        --writing;
    };

    std::thread writerA(writeOver, std::cref(a));
    std::thread writerB(writeOver, std::cref(b));
    int loads = 0;
    while (writing > 0) {
        if (const std::shared_ptr<const LibraryFile> loaded = library.load(kSampleKey)) {
            EXPECT_TRUE(holdsExactly(loaded, a) || holdsExactly(loaded, b));
            ++loads;
        }
    }
    writerA.join();
    writerB.join();

    const std::shared_ptr<const LibraryFile> last = library.load(kSampleKey);
    EXPECT_TRUE(holdsExactly(last, a) || holdsExactly(last, b));
    EXPECT_THAT(namesIn(cache.path()), ElementsAre(::testing::EndsWith(".lib")));
    EXPECT_GT(loads, 0);
}

// Kept values are the user's own: the folder, made with the folders above it where missing, and
// the libraries in it are the user's alone.
TEST(HeaderLibraryStoreTest, OnlyTheUserMayReadTheLibraries) {
    const TempFolder cache;
    const HeaderLibrary library(cache.pathOf("home/.cache/Plovik"));
    library.save(kSampleKey, SampleLibrary('A', 3).files());

    struct stat status {};
    ASSERT_EQ(::stat(library.folder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700);
    ASSERT_EQ(::stat(libraryPathIn(library.folder()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
}

// The layout, as a reader of the format knows it: a header of 64 bytes with the version at byte 8,
// then the entries, each a head of 56 bytes, its name and its values, then an index entry of 16
// bytes a file.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kEntryHeadSize = 56;
constexpr std::size_t kIndexEntrySize = 16;

std::uint64_t librarySizeOf(const std::vector<KeptFile>& files) {
    std::uint64_t size = kHeaderSize;
    for (const KeptFile& file : files) {
        size += kEntryHeadSize + file.name.size() + file.values.size() + kIndexEntrySize;
    }
    return size;
}

// Ages every library in `folder` by an hour, so that the order of their saves shows in their times
// however quickly they came.
void ageLibrariesIn(const std::string& folder) {
    for (const std::string& name : namesIn(folder)) {
        const std::string path = folder + "/" + name;
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        const std::array<timespec, 2> times = {
            status.st_atim, {status.st_mtim.tv_sec - 3600, status.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0);
    }
}

LibraryKey keyOfFolder(std::uint64_t inode) {
    return {.folderDevice = 1, .folderInode = inode, .fields = FieldSet().set()};
}

// Past its bound the folder drops the libraries searched longest ago: a load counts as a search.
// One larger than the bound is not written, and pushes out none.
TEST(HeaderLibraryStoreTest, TheLibrariesSearchedLongestAgoGoFirstPastTheBound) {
    const TempFolder cache;
    const SampleLibrary sample('A', 40);
    const std::uint64_t size = librarySizeOf(sample.files());
    const HeaderLibrary library(cache.path(), 3 * size + size / 2);
    for (std::uint64_t inode = 1; inode <= 3; ++inode) {
        library.save(keyOfFolder(inode), sample.files());
        ageLibrariesIn(cache.path());
    }
    ASSERT_TRUE(library.load(keyOfFolder(1)));

    library.save(keyOfFolder(4), sample.files());
    EXPECT_TRUE(holdsExactly(library.load(keyOfFolder(1)), sample));
    EXPECT_FALSE(library.load(keyOfFolder(2)));
    EXPECT_TRUE(holdsExactly(library.load(keyOfFolder(3)), sample));
    EXPECT_TRUE(holdsExactly(library.load(keyOfFolder(4)), sample));

    const SampleLibrary tooLarge('B', 160);
    ASSERT_GT(librarySizeOf(tooLarge.files()), 3 * size + size / 2);
    library.save(keyOfFolder(5), tooLarge.files());
    EXPECT_FALSE(library.load(keyOfFolder(5)));
    EXPECT_EQ(namesIn(cache.path()).size(), 3u);
}

// Damaged and foreign library files.

class DamagedLibraryTest : public ::testing::Test {
  protected:
    DamagedLibraryTest() {
        library.save(kSampleKey, sample.files());
        path = libraryPathIn(cache.path());
        sound = contentOf(path);
    }

    std::string flippedAt(std::size_t offset) const {
        std::string bytes = sound;
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
        return bytes;
    }

    // The next save puts a sound library in the place of whatever was there.
    void expectTheNextSaveMendsIt() const {
        const SampleLibrary other('B', 12);
        library.save(kSampleKey, other.files());
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_TRUE(holdsExactly(library.load(kSampleKey), other));
    }

    const TempFolder cache;
    const HeaderLibrary library{cache.path()};
    const SampleLibrary sample{'A', 12};
    std::string path;
    std::string sound;
};

TEST_F(DamagedLibraryTest, AFlippedByteInTheHeaderOrTheIndexHidesTheWholeLibrary) {
    const std::size_t indexStart = sound.size() - 12 * kIndexEntrySize;
    for (std::size_t offset = 0; offset < sound.size(); ++offset) {
        if (offset == kHeaderSize) {
            offset = indexStart;
        }
        writeFile(path, flippedAt(offset));
        EXPECT_FALSE(library.load(kSampleKey)) << "byte " << offset;
    }
    expectTheNextSaveMendsIt();
}

// Every byte between the header and the index belongs to one entry, and its damage costs that
// entry alone.
TEST_F(DamagedLibraryTest, AFlippedByteInAnEntryHidesThatEntryAlone) {
    for (std::size_t offset = kHeaderSize; offset < sound.size() - 12 * kIndexEntrySize; ++offset) {
        writeFile(path, flippedAt(offset));
        const std::shared_ptr<const LibraryFile> damaged = library.load(kSampleKey);
        ASSERT_TRUE(damaged) << "byte " << offset;
        const auto isIntact = [&](const KeptFile& file) {
            const std::optional<LibraryFile::Found> found = damaged->find(file.name);
            return found && found->file.identity == file.identity &&
                   found->file.values == file.values;
        };
        EXPECT_EQ(std::count_if(sample.files().begin(), sample.files().end(), isIntact), 11)
            << "byte " << offset;
        std::size_t soundEntries = 0;
        for (std::size_t index = 0; index < damaged->size(); ++index) {
            soundEntries += damaged->at(index).has_value() ? 1 : 0;
        }
        EXPECT_EQ(soundEntries, 11u) << "byte " << offset;
    }
    expectTheNextSaveMendsIt();
}

struct Damage {
    const char* name;
    // Puts something else in the place of the sound library at `path`, whose bytes were `sound`.
    std::function<void(const std::string& path, const std::string& sound)> apply;
};

void writeLibraryOf(const std::string& path, const LibraryKey& key) {
    const SampleLibrary sample('A', 12);
    const std::filesystem::path place(path);
    const std::unique_ptr<LibraryWriter> writer = LibraryWriter::create(
        OwnFolder::open(place.parent_path(), false), place.filename().string());
    ASSERT_TRUE(writer);
    std::string entries;
    for (const KeptFile& file : sample.files()) {
        appendEntry(file, entries);
    }
    writer->append(entries);
    ASSERT_TRUE(writer->finish(key, place.filename().string()));
}

const Damage kDamages[] = {
    {"CutByOneByte",
     [](const std::string& path, const std::string& sound) {
         writeFile(path, sound.substr(0, sound.size() - 1));
     }},
    {"CutInHalf",
     [](const std::string& path, const std::string& sound) {
         writeFile(path, sound.substr(0, sound.size() / 2));
     }},
    {"CutInTheHeader",
     [](const std::string& path, const std::string& sound) {
         writeFile(path, sound.substr(0, kHeaderSize / 2));
     }},
    {"Empty", [](const std::string& path, const std::string&) { writeFile(path, ""); }},
    {"RandomBytes",
     [](const std::string& path, const std::string& sound) {
         std::mt19937 random(7);
         std::string bytes(sound.size(), '\0');
         std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
         writeFile(path, bytes);
     }},
    {"AnotherVersion",
     [](const std::string& path, const std::string& sound) {
         std::string bytes = sound;
         ++bytes[kVersionAt];
         writeFile(path, bytes);
     }},
    {"AnotherFoldersLibrary",
     [](const std::string& path, const std::string&) {
         writeLibraryOf(path, {.folderDevice = kSampleKey.folderDevice,
                               .folderInode = kSampleKey.folderInode + 1,
                               .fields = kSampleKey.fields});
     }},
    {"AnotherDevicesLibrary",
     [](const std::string& path, const std::string&) {
         writeLibraryOf(path, {.folderDevice = kSampleKey.folderDevice + 1,
                               .folderInode = kSampleKey.folderInode,
                               .fields = kSampleKey.fields});
     }},
    {"AnotherFieldSetsLibrary",
     [](const std::string& path, const std::string&) {
         writeLibraryOf(path, {.folderDevice = kSampleKey.folderDevice,
                               .folderInode = kSampleKey.folderInode,
                               .fields = FieldSet(kSampleKey.fields).reset(0)});
     }},
    // Even to a sound library: a link is never followed.
    {"SymlinkToASoundLibrary",
     [](const std::string& path, const std::string& sound) {
         writeFile(path + ".elsewhere", sound);
         std::filesystem::remove(path);
         std::filesystem::create_symlink(path + ".elsewhere", path);
     }},
    // Opening a FIFO to read waits for a writer: a search would never end.
    {"Fifo",
     [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
     }},
};

class ForeignLibraryTest : public DamagedLibraryTest,
                           public ::testing::WithParamInterface<Damage> {};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Damages, ForeignLibraryTest, ::testing::ValuesIn(kDamages), damageName);

TEST_P(ForeignLibraryTest, IsIgnoredAndReplacedByTheNextSave) {
    GetParam().apply(path, sound);
    EXPECT_TRUE(testing::passesWithin(10, [this] { return library.load(kSampleKey) == nullptr; }));
    expectTheNextSaveMendsIt();
}

// A searched folder on the disk and the library on a tmpfs of its own, small or read-only.
constexpr std::string_view kTitlePlovik = "*Title \"Plovik\"\n";
constexpr std::string_view kTitleOther = "*Title \"Other\"\n";

class LibraryOnATmpfsTest : public ::testing::Test {
  protected:
    static constexpr std::size_t kRoom = 256 << 10;

    void SetUp() override {
        if (mount.mountError() != 0) {
            GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(mount.mountError());
        }
        for (int index = 0; index < 40; ++index) {
            data.write("song-" + std::to_string(index) + ".tav",
                       index % 3 == 0 ? kTitlePlovik : kTitleOther);
        }
        host.folder = data.path();
        host.listedAsJudged = true;
    }

    std::vector<std::string> resultsWith(std::shared_ptr<const HeaderLibrary> used) {
        host.library = std::move(used);
        EXPECT_EQ(host.search(run), testing::kFinished);
        std::vector<std::string> results = host.resultList;
        std::sort(results.begin(), results.end());
        return results;
    }

    // Keeps what a search reads in the library, as it keeps only files that have been still
    // since a while before the read.
    void searchOnceTheFilesAreStill() {
        const std::size_t before = namesIn(folder).size();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        resultsWith(library);
        ASSERT_EQ(namesIn(folder).size(), before + 1);
    }

    // Changes which files hold the key, so that a search reads them again and would save.
    void changeTheFolder() const {
        data.write("song-0.tav", kTitleOther);
        data.write("song-1.tav", std::string(kTitlePlovik) + "*Composer \"Plovik\"\n");
        data.write("new.tav", kTitlePlovik);
    }

    TmpfsMount mount{kRoom};
    const std::string folder = mount.pathOf("Plovik");
    const std::shared_ptr<const HeaderLibrary> library = std::make_shared<HeaderLibrary>(folder);
    const TempFolder data;
    testing::FakeHost host;
    SearchRun run;
};

// Takes up every byte left on the file system of `path`.
void fillTheRoom(const std::string& path) {
    std::ofstream filler(path, std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), std::ssize(block)) && filler.flush()) {
    }
}

TEST_F(LibraryOnATmpfsTest, ASaveLargerThanTheRoomFailsQuietlyAndKeepsTheOldLibrary) {
    const SampleLibrary small('A', 12);
    const SampleLibrary large('B', kLargeSample);
    ASSERT_GT(librarySizeOf(large.files()), kRoom);
    library->save(kSampleKey, small.files());
    const std::vector<std::string> before = namesIn(folder);

    library->save(kSampleKey, large.files());
    EXPECT_EQ(namesIn(folder), before);
    EXPECT_TRUE(holdsExactly(library->load(kSampleKey), small));
}

TEST_F(LibraryOnATmpfsTest, ASearchWithTheLibraryOnAFullDiskFindsWhatReadingFinds) {
    searchOnceTheFilesAreStill();
    const std::vector<std::string> before = namesIn(folder);
    fillTheRoom(mount.pathOf("filler"));
    changeTheFolder();

    EXPECT_EQ(resultsWith(library), resultsWith(nullptr));
    EXPECT_EQ(resultsWith(library), resultsWith(nullptr));
    EXPECT_EQ(namesIn(folder), before);
}

TEST_F(LibraryOnATmpfsTest, AReadOnlyFolderIsReadAndASearchFindsWhatReadingFinds) {
    const SampleLibrary sample('A', 12);
    library->save(kSampleKey, sample.files());
    searchOnceTheFilesAreStill();
    ASSERT_TRUE(mount.remountReadOnly());
    changeTheFolder();

    EXPECT_EQ(resultsWith(library), resultsWith(nullptr));
    EXPECT_EQ(resultsWith(library), resultsWith(nullptr));
    library->save(kSampleKey, SampleLibrary('B', 12).files());
    library->save(keyOfFolder(9), sample.files());
    EXPECT_TRUE(holdsExactly(library->load(kSampleKey), sample));
    EXPECT_FALSE(library->load(keyOfFolder(9)));
}

}  // namespace
}  // namespace plovik
