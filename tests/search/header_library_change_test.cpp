// What changes while a search runs: a data file being written is never kept, a library cut short
// or rewritten under a search costs no more than its entries, and a search of part of the folder
// keeps the entries of the rest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_identity.h"
#include "platform/open_folder.h"
#include "run_host.h"
#include "search/library/header_library.h"
#include "search/library/kept_entry_trust.h"
#include "search/library/library_file.h"
#include "support/comes_true_within.h"
#include "support/file_times.h"
#include "support/late_source_write.h"
#include "support/temp_folder.h"
#include "support/tmpfs_mount.h"

namespace plovik {
namespace {

using testing::FakeHost;
using testing::TempFolder;
using testing::TmpfsMount;

constexpr std::size_t kDataFileSize = 9600;

// A data file of kDataFileSize bytes whose last value is `comment`, far from its start: a read
// that catches a write halfway has the old comment.
std::string dataFileEndingIn(std::string_view comment) {
    std::string bytes = "*Title \"Song\"\n";
    const std::string last = "*Comment \"" + std::string(comment) + "\"\n";
    while (bytes.size() + last.size() < kDataFileSize) {
        const std::size_t room = kDataFileSize - bytes.size() - last.size();
        const std::string_view line = "*Genre \"a long value to fill the file\"\n";
        bytes += room >= line.size() + 10 ? std::string(line) : std::string(room - 1, ' ') + "\n";
    }
    return bytes + last;
}

const std::string kBefore = dataFileEndingIn("Others");
const std::string kAfter = dataFileEndingIn("Plovik");

// A folder of data files on one file system, searched with the library and without.
class SearchedFolder {
  public:
    explicit SearchedFolder(std::string path) : path_(std::move(path)) {
        host_.folder = path_;
        host_.listedAsJudged = true;
    }

    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view name) const { return path_ + "/" + std::string(name); }
    bool keepsExactTimes() const { return trustedFolderIdentity(OpenFolder(path_)).has_value(); }

    void write(std::string_view name, std::string_view bytes) const {
        const FileDescriptor file(
            ::open(pathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        ASSERT_EQ(::write(file.get(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }

    std::vector<std::string> resultsWith(const std::shared_ptr<const HeaderLibrary>& library,
                                         std::function<void(std::size_t)> atTurn = {}) {
        host_.library = library;
        EXPECT_EQ(host_.search(run_, std::move(atTurn)), testing::kFinished);
        std::vector<std::string> results = host_.resultList;
        std::sort(results.begin(), results.end());
        return results;
    }
    std::vector<std::string> resultsRead() { return resultsWith(nullptr); }

    FakeHost& host() { return host_; }

    // Whether either part of the folder's library for every field holds `name`.
    bool libraryHolds(const HeaderLibrary& library, const std::string& name) const {
        const std::optional<FileIdentity> folder = trustedFolderIdentity(OpenFolder(path_));
        const LibraryKey key{.folderDevice = folder->device,
                             .folderInode = folder->inode,
                             .fields = FieldSet().set()};
        for (const HeaderLibrary::Part part :
             {HeaderLibrary::Part::Whole, HeaderLibrary::Part::Additions}) {
            const std::shared_ptr<const LibraryFile> file = library.load(key, part);
            if (file && file->find(name)) {
                return true;
            }
        }
        return false;
    }

  private:
    std::string path_;
    FakeHost host_;
    SearchRun run_;
};

// The searched folder on the disk of the tests' temporary folder, or on a tmpfs of its own.
struct FileSystem {
    const char* name;
    bool tmpfs;
};

class WrittenFileTest : public ::testing::TestWithParam<FileSystem> {
  protected:
    void SetUp() override {
        if (GetParam().tmpfs) {
            mount_.emplace(std::size_t{16} << 20);
            if (mount_->mountError() != 0) {
                GTEST_SKIP() << "no tmpfs can be mounted here: "
                             << std::strerror(mount_->mountError());
            }
        }
        folder_.emplace(GetParam().tmpfs ? mount_->path() : disk_.path());
        if (!folder_->keepsExactTimes()) {
            GTEST_SKIP() << folder_->path() << " has every file read";
        }
        folder_->write("other.tav", "*Title \"Plovik\"\n");
        folder_->write("song.tav", kBefore);
        testing::waitUntilStill(folder_->path());
    }

    // Waits until the write that `started` has begun has stamped the file's times, and a while
    // more: long enough that the times alone would say the file stood still.
    void waitUntilTheWriteHasBegun(const struct stat& before) const {
        ASSERT_TRUE(testing::comesTrueWithin(std::chrono::seconds(10), [&] {
            struct stat now {};
            return ::stat(folder_->pathOf("song.tav").c_str(), &now) == 0 &&
                   (now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                    now.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }

    struct stat statusOfTheSong() const {
        struct stat status {};
        EXPECT_EQ(::stat(folder_->pathOf("song.tav").c_str(), &status), 0);
        return status;
    }

    TempFolder disk_;
    std::optional<TmpfsMount> mount_;
    std::optional<SearchedFolder> folder_;
    TempFolder cache_;
    const std::shared_ptr<const HeaderLibrary> library_ =
        std::make_shared<HeaderLibrary>(cache_.path());
};

const FileSystem kFileSystems[] = {{"Disk", false}, {"Tmpfs", true}};

template <typename Param>
std::string nameOf(const ::testing::TestParamInfo<Param>& info) {
    return info.param.name;
}

void PrintTo(const FileSystem& system, std::ostream* out) {
    *out << system.name;
}

INSTANTIATE_TEST_SUITE_P(FileSystems, WrittenFileTest, ::testing::ValuesIn(kFileSystems),
                         nameOf<FileSystem>);

// The write stamps the file's times as it begins and not again: read halfway, the file would be
// kept with its old comment under the identity it keeps once the write is over.
TEST_P(WrittenFileTest, AFileReadDuringOneLongWriteIsNotKept) {
    const FileDescriptor file(::open(folder_->pathOf("song.tav").c_str(), O_WRONLY | O_CLOEXEC));
    const struct stat before = statusOfTheSong();
    testing::LateSourceWrite write(file.get(), kAfter);
    if (!write.error().empty()) {
        GTEST_SKIP() << write.error();
    }
    waitUntilTheWriteHasBegun(before);

    EXPECT_EQ(folder_->resultsWith(library_), folder_->resultsRead());
    EXPECT_FALSE(folder_->libraryHolds(*library_, "song.tav"));
    ASSERT_EQ(write.release(), static_cast<ssize_t>(kAfter.size()));

    const std::vector<std::string> read = folder_->resultsRead();
    ASSERT_EQ(read, (std::vector<std::string>{"other.tav", "song.tav"}));
    EXPECT_EQ(folder_->resultsWith(library_), read);
    EXPECT_EQ(folder_->resultsWith(library_), read);
}

// A writer that holds the file open and writes it piece by piece, with pauses longer than the
// times alone would need: while it holds the file, the file is read at every search, never kept.
TEST_P(WrittenFileTest, AFileHeldOpenByAWriterIsNotKept) {
    const FileDescriptor file(::open(folder_->pathOf("song.tav").c_str(), O_WRONLY | O_CLOEXEC));
    const std::size_t half = kAfter.size() / 2;
    for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>(0, half),
                                   std::pair<std::size_t, std::size_t>(half, kAfter.size())}) {
        const struct stat before = statusOfTheSong();
        ASSERT_EQ(::pwrite(file.get(), kAfter.data() + from, to - from, static_cast<off_t>(from)),
                  static_cast<ssize_t>(to - from));
        waitUntilTheWriteHasBegun(before);
        EXPECT_EQ(folder_->resultsWith(library_), folder_->resultsRead());
        EXPECT_EQ(folder_->resultsWith(library_), folder_->resultsRead());
        EXPECT_FALSE(folder_->libraryHolds(*library_, "song.tav"));
    }
}

// A library file cut short, overwritten in place or replaced by another program while a search
// uses it: the search ends as reading every file ends.
struct LibraryDamage {
    const char* name;
    void (*apply)(const std::string& path);
};

const LibraryDamage kLibraryDamages[] = {
    {"CutShort", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 100), 0); }},
    {"OverwrittenInPlace",
     [](const std::string& path) {
         const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
         const std::string zeros(std::filesystem::file_size(path), '\0');
         ASSERT_EQ(::pwrite(file.get(), zeros.data(), zeros.size(), 0),
                   static_cast<ssize_t>(zeros.size()));
     }},
    {"Replaced",
     [](const std::string& path) {
         std::filesystem::copy_file(path, path + ".copy");
         ASSERT_EQ(::truncate((path + ".copy").c_str(), 200), 0);
         std::filesystem::rename(path + ".copy", path);
     }},
};

void PrintTo(const LibraryDamage& damage, std::ostream* out) {
    *out << damage.name;
}

class ChangedLibraryTest : public ::testing::TestWithParam<LibraryDamage> {};

INSTANTIATE_TEST_SUITE_P(Damages, ChangedLibraryTest, ::testing::ValuesIn(kLibraryDamages),
                         nameOf<LibraryDamage>);

TEST_P(ChangedLibraryTest, UnderARunningSearchCostsNoMoreThanItsEntries) {
    const TempFolder data;
    SearchedFolder folder(data.path());
    if (!folder.keepsExactTimes()) {
        GTEST_SKIP() << data.path() << " has every file read";
    }
    constexpr int kFiles = 3000;
    for (int number = 0; number < kFiles; ++number) {
        data.write("song-" + std::to_string(number) + ".tav",
                   "*Title \"" + std::string(number % 5 == 0 ? "Plovik" : "Other") + "\"\n");
    }
    testing::waitUntilStill(data.path());
    const TempFolder cache;
    const auto library = std::make_shared<HeaderLibrary>(cache.path());
    const std::vector<std::string> read = folder.resultsRead();
    ASSERT_EQ(folder.resultsWith(library), read);
    std::string libraryPath;
    for (const auto& entry : std::filesystem::directory_iterator(cache.path())) {
        if (entry.path().extension() == ".lib") {
            libraryPath = entry.path().string();
        }
    }
    ASSERT_FALSE(libraryPath.empty());

    folder.host().judgingOptions.threads = 2;
    EXPECT_EQ(folder.resultsWith(library,
                                 [&](std::size_t index) {
                                     if (index == 10) {
                                         GetParam().apply(libraryPath);
                                     }
                                 }),
              read);
    EXPECT_EQ(folder.resultsWith(library), read);
}

// A search of the folder's own files sees nothing of its subfolders: what the library kept of
// them stays, and so does what it kept of the folder's own files after a search of the tree.
TEST(PartSearchTest, ASearchOfTheFolderAloneKeepsTheEntriesOfItsSubfolders) {
    const TempFolder data;
    SearchedFolder folder(data.path());
    if (!folder.keepsExactTimes()) {
        GTEST_SKIP() << data.path() << " has every file read";
    }
    data.write("top.tav", "*Title \"Plovik\"\n");
    data.makeFolder("sub");
    data.write("sub/below.tav", "*Title \"Plovik\"\n");
    testing::waitUntilStill(data.path());
    const TempFolder cache;
    const auto library = std::make_shared<HeaderLibrary>(cache.path());

    folder.host().listedAsJudged = false;
    folder.host().tree = true;
    EXPECT_EQ(folder.resultsWith(library), (std::vector<std::string>{"sub/below.tav", "top.tav"}));
    folder.host().tree = false;
    folder.host().listedAsJudged = true;
    data.write("new.tav", "*Title \"Plovik\"\n");
    testing::waitUntilStill(data.path());
    EXPECT_EQ(folder.resultsWith(library), (std::vector<std::string>{"new.tav", "top.tav"}));

    EXPECT_TRUE(folder.libraryHolds(*library, "sub/below.tav"));
    EXPECT_TRUE(folder.libraryHolds(*library, "top.tav"));
    EXPECT_TRUE(folder.libraryHolds(*library, "new.tav"));
}

}  // namespace
}  // namespace plovik
