// The library's folder is its own, and nothing else: a folder that is not the user's alone is
// never used, and in its own folder the library touches only the files it named itself.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "search/library/header_library.h"
#include "search/library/library_writer.h"
#include "support/sample_library.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::Contains;
using testing::kSampleKey;
using testing::SampleLibrary;
using testing::TempFolder;

// Another user's ids, as root may give a file.
constexpr uid_t kNobody = 65534;

constexpr std::string_view kLibraryName = "0000000000000001-0000000000000002-1ffff.lib";

// Each file below `folder` with its bytes; a link as "-> target".
std::map<std::string, std::string> contentsBelow(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            contents[name] = {std::istreambuf_iterator<char>(file), {}};
        }
    }
    return contents;
}

void ageBy(const std::string& path, std::chrono::minutes age) {
    const std::int64_t then = realTimeNs() - std::chrono::nanoseconds(age).count();
    const timespec time{.tv_sec = then / 1'000'000'000, .tv_nsec = then % 1'000'000'000};
    const std::array<timespec, 2> times = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times.data(), AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A folder of data files, and files whose names come close to the library's own, all older than
// any writer's temporary file may be.
void fillWithOthersFiles(const TempFolder& room, const std::string& folder) {
    room.makeFolder(folder);
    const std::string_view names[] = {
        "song.tav",
        "notes.lib",
        "0000000000000001-0000000000000002-1ffff.lib.old",
        "0000000000000001-0000000000000002-1ffff.lib.abc",
        "0000000000000001-0000000000000002-1FFFF.lib",
        "000000000000001-0000000000000002-1ffff.lib.abcdef",
        "0000000000000001-0000000000000002-1ffff.new.lib.abcdef",
    };
    for (const std::string_view name : names) {
        room.write(folder + "/" + std::string(name), "*Title \"Plovik\"\n");
        ageBy(room.pathOf(folder + "/" + std::string(name)), std::chrono::minutes(20));
    }
}

// Everything the library does to its folder: write, load, write again within a bound that pushes
// the old out, remove a part, clear.
void useEverything(const std::string& folder) {
    // Room for one library of the sample, not two.
    const SampleLibrary sample('A', 10);
    const HeaderLibrary library(folder, 2048);
    library.save(kSampleKey, sample.files());
    library.load(kSampleKey);
    library.save(LibraryKey{.folderDevice = 3, .folderInode = 4, .fields = kSampleKey.fields},
                 sample.files());
    library.remove(kSampleKey, HeaderLibrary::Part::Additions);
    library.clear();
}

struct ForeignFolder {
    const char* name;
    // Makes the library's folder `folder` in `room`, holding files that are not the library's.
    std::function<void(const TempFolder& room, const std::string& folder)> make;
};

const ForeignFolder kForeignFolders[] = {
    {"LinkToTheUsersFolder",
     [](const TempFolder& room, const std::string& folder) {
         fillWithOthersFiles(room, "music");
         room.link(folder, room.pathOf("music"));
     }},
    {"OwnedByAnotherUser",
     [](const TempFolder& room, const std::string& folder) {
         fillWithOthersFiles(room, folder);
         ASSERT_EQ(::chown(room.pathOf(folder).c_str(), kNobody, kNobody), 0);
     }},
    {"WritableByEveryone",
     [](const TempFolder& room, const std::string& folder) {
         fillWithOthersFiles(room, folder);
         ASSERT_EQ(::chmod(room.pathOf(folder).c_str(), 0777), 0);
     }},
    {"WritableByTheGroup",
     [](const TempFolder& room, const std::string& folder) {
         fillWithOthersFiles(room, folder);
         ASSERT_EQ(::chmod(room.pathOf(folder).c_str(), 0770), 0);
     }},
    {"APlainFile",
     [](const TempFolder& room, const std::string& folder) { room.write(folder, "mine"); }},
};

void PrintTo(const ForeignFolder& folder, std::ostream* out) {
    *out << folder.name;
}

class ForeignFolderTest : public ::testing::TestWithParam<ForeignFolder> {};

std::string foreignFolderName(const ::testing::TestParamInfo<ForeignFolder>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Folders, ForeignFolderTest, ::testing::ValuesIn(kForeignFolders),
                         foreignFolderName);

TEST_P(ForeignFolderTest, IsNeitherUsedNorTouched) {
    const TempFolder room;
    GetParam().make(room, "Plovik");
    const std::map<std::string, std::string> before = contentsBelow(room.path());
    struct stat status {};
    ASSERT_EQ(::lstat(room.pathOf("Plovik").c_str(), &status), 0);

    useEverything(room.pathOf("Plovik"));

    EXPECT_EQ(contentsBelow(room.path()), before);
    struct stat after {};
    ASSERT_EQ(::lstat(room.pathOf("Plovik").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, status.st_mode);
    EXPECT_EQ(after.st_uid, status.st_uid);
}

// A collection in a folder at the library's path, which is the user's alone: the library works
// there, beside the user's files, and removes none of them, however old.
TEST(OwnFolderTest, OnlyTheLibrarysOwnFilesAreEverRemoved) {
    const TempFolder room;
    fillWithOthersFiles(room, "Plovik");
    ASSERT_EQ(::chmod(room.pathOf("Plovik").c_str(), 0700), 0);
    const std::map<std::string, std::string> before = contentsBelow(room.path());

    useEverything(room.pathOf("Plovik"));

    std::map<std::string, std::string> after = contentsBelow(room.path());
    EXPECT_THAT(after, Contains(::testing::Key("Plovik/CACHEDIR.TAG")));
    after.erase("Plovik/CACHEDIR.TAG");
    EXPECT_EQ(after, before);
}

// The folder is made for the user alone, with a tag that backup programs know to pass over.
TEST(OwnFolderTest, IsMadeForTheUserAloneAndTaggedAsACache) {
    const TempFolder room;
    const HeaderLibrary library(room.pathOf("cache/Plovik"));
    library.save(kSampleKey, SampleLibrary('A', 3).files());

    struct stat status {};
    for (const char* folder : {"cache", "cache/Plovik"}) {
        ASSERT_EQ(::stat(room.pathOf(folder).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700) << folder;
    }
    std::ifstream tag(room.pathOf("cache/Plovik/CACHEDIR.TAG"));
    std::string signature;
    std::getline(tag, signature);
    EXPECT_EQ(signature, "Signature: 8a477f597d28d172789f06886806bc55");
    EXPECT_TRUE(library.load(kSampleKey));
}

// A library file that another user may have written is ignored, and the next save puts the
// user's own in its place.
TEST(OwnFolderTest, ALibraryFileThatOthersMayHaveWrittenIsIgnored) {
    const TempFolder cache;
    const HeaderLibrary library(cache.path());
    const std::string path = cache.pathOf(std::string(kLibraryName));
    const std::function<int()> foreignMakers[] = {
        [&] { return ::chown(path.c_str(), kNobody, kNobody); },
        [&] { return ::chmod(path.c_str(), 0620); },
        [&] { return ::chmod(path.c_str(), 0602); },
    };
    for (const auto& makeForeign : foreignMakers) {
        library.save(kSampleKey, SampleLibrary('A', 5).files());
        ASSERT_TRUE(library.load(kSampleKey));
        ASSERT_EQ(makeForeign(), 0);
        EXPECT_FALSE(library.load(kSampleKey));
    }
    library.save(kSampleKey, SampleLibrary('A', 5).files());
    EXPECT_TRUE(library.load(kSampleKey));
}

// No rename can put a file where a folder is: the library is not even begun, so no search writes
// a whole temporary file only to throw it away.
TEST(OwnFolderTest, AFolderInALibrarysPlaceIsSeenBeforeAnythingIsWritten) {
    const TempFolder cache;
    const HeaderLibrary library(cache.path());
    for (const std::string_view name :
         {kLibraryName, std::string_view("0000000000000001-0000000000000002-1ffff.new.lib")}) {
        cache.makeFolder(name);
        EXPECT_FALSE(library.startWriting(kSampleKey)) << name;
        library.save(kSampleKey, SampleLibrary('A', 5).files());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(cache.path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_THAT(names, ::testing::UnorderedElementsAre("CACHEDIR.TAG", std::string(name)));
        std::filesystem::remove(cache.pathOf(name));
    }
    EXPECT_TRUE(library.startWriting(kSampleKey));
}

}  // namespace
}  // namespace plovik
