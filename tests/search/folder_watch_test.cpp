// Searches of a watched folder, as the window makes them: a file the watch heard no change of is
// judged by its kept values without a look-up, and every change made before a search starts is
// seen by it, whatever the change.
#include "search/library/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/open_folder.h"
#include "run_host.h"
#include "search/library/header_library.h"
#include "search/library/kept_entry_trust.h"
#include "search/library/library_file.h"
#include "support/comes_true_within.h"
#include "support/file_times.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using testing::FakeHost;
using testing::TempFolder;

const std::string kHit = "*Title \"Plovik\"\n*Comment \"one\"\n";
const std::string kMiss = "*Title \"Others\"\n*Comment \"two\"\n";

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of data files, searched as the window searches it: its file list's names, with the
// library and the window's watch.
class WatchedSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(folder());
        for (int i = 0; i < 20; ++i) {
            write("file" + std::to_string(i) + ".tav", i % 4 == 0 ? kHit : kMiss);
        }
        write("song.tav", kMiss);
        if (!trustedFolderIdentity(OpenFolder(folder()))) {
            GTEST_SKIP() << folder() << " has every file read";
        }
        testing::waitUntilStill(folder());
        // The first fills the library, written once its end is told; a later one then looks
        // each file up under the watch.
        ASSERT_TRUE(testing::comesTrueWithin(std::chrono::seconds(10), [this] {
            static_cast<void>(results());
            return watchedFolder()->unchanged("song.tav").has_value();
        }));
    }

    std::string folder() const { return temp_.pathOf("watched"); }
    std::string pathOf(const std::string& name) const { return folder() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        writeFile(pathOf(name), bytes);
    }

    std::shared_ptr<WatchedFolder> watchedFolder() const {
        const OpenFolder open(folder());
        return watch_->watch(open, *trustedFolderIdentity(open));
    }

    bool libraryHolds(const std::string& name) const {
        const std::optional<FileIdentity> identity = trustedFolderIdentity(OpenFolder(folder()));
        const LibraryKey key{.folderDevice = identity->device,
                             .folderInode = identity->inode,
                             .fields = FieldSet().set()};
        for (const HeaderLibrary::Part part :
             {HeaderLibrary::Part::Whole, HeaderLibrary::Part::Additions}) {
            const std::shared_ptr<const LibraryFile> file = library_->load(key, part);
            if (file && file->find(name)) {
                return true;
            }
        }
        return false;
    }

    // The names in the folder now, as the file list would show them, and what a search of them
    // with the library and the watch finds.
    std::vector<std::string> results() { return resultsWith(library_, watch_); }
    // What reading every file finds.
    std::vector<std::string> resultsRead() { return resultsWith(nullptr, nullptr); }

  private:
    std::vector<std::string> resultsWith(std::shared_ptr<const HeaderLibrary> library,
                                         std::shared_ptr<FolderWatch> watch) {
        FakeHost host;
        host.folder = folder();
        host.listedFromTheFolder = true;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            host.files.push_back(entry.path().filename().string());
        }
        std::sort(host.files.begin(), host.files.end());
        host.judgingOptions.threads = 4;
        host.library = std::move(library);
        host.watch = std::move(watch);
        SearchRun run;
        EXPECT_EQ(host.search(run), testing::kFinished);
        return host.resultList;
    }

    TempFolder temp_;
    std::shared_ptr<const HeaderLibrary> library_ =
        std::make_shared<const HeaderLibrary>(temp_.pathOf("cache"));
    std::shared_ptr<FolderWatch> watch_ = std::make_shared<FolderWatch>();
};

// Each write is followed at once by the search: the change is in the kernel's queue before the
// write returns, and the run takes the queue before it judges.
TEST_F(WatchedSearch, AWriteJustBeforeASearchIsAlwaysSeen) {
    for (int round = 0; round < 100; ++round) {
        const bool hit = round % 2 == 0;
        write("song.tav", hit ? kHit : kMiss);
        const std::vector<std::string> found = results();
        ASSERT_EQ(std::count(found.begin(), found.end(), "song.tav"), hit ? 1 : 0)
            << "round " << round;
    }
}

struct Change {
    const char* name;
    std::function<void(const std::string& folder, const std::string& outside)> make;
};

class WatchedChange : public WatchedSearch, public ::testing::WithParamInterface<Change> {};

TEST_P(WatchedChange, IsSeen) {
    const TempFolder outside;
    GetParam().make(folder(), outside.path());
    EXPECT_EQ(results(), resultsRead());
}

INSTANTIATE_TEST_SUITE_P(
    FileChanges, WatchedChange,
    ::testing::Values(
        Change{"ReplacedByARename",
               [](const std::string& folder, const std::string& /*outside*/) {
                   writeFile(folder + "/song.new", kHit);
                   std::filesystem::rename(folder + "/song.new", folder + "/song.tav");
               }},
        Change{"Removed",
               [](const std::string& folder, const std::string& /*outside*/) {
                   std::filesystem::remove(folder + "/file0.tav");
               }},
        Change{"MovedAwayAndAnotherMovedIn",
               [](const std::string& folder, const std::string& outside) {
                   std::filesystem::rename(folder + "/song.tav", outside + "/song.tav");
                   writeFile(outside + "/hit.tav", kHit);
                   std::filesystem::rename(outside + "/hit.tav", folder + "/song.tav");
               }},
        Change{"FolderRenamedAndAnotherPutInItsPlace",
               [](const std::string& folder, const std::string& outside) {
                   std::filesystem::rename(folder, outside + "/moved");
                   std::filesystem::create_directory(folder);
                   for (const auto& entry :
                        std::filesystem::directory_iterator(outside + "/moved")) {
                       writeFile(folder + "/" + entry.path().filename().string(), kHit);
                   }
               }}),
    [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

// The watch hears only what goes through its folder: a file with a name elsewhere, or found
// through a link, is looked up every time.
TEST_F(WatchedSearch, AFileWithANameElsewhereIsLookedUpEveryTime) {
    const TempFolder outside;
    write("linked.tav", kMiss);
    std::filesystem::create_hard_link(pathOf("linked.tav"), outside.pathOf("linked.tav"));
    writeFile(outside.pathOf("target.tav"), kMiss);
    std::filesystem::create_symlink(outside.pathOf("target.tav"), pathOf("symlink.tav"));
    testing::waitUntilStill(folder());
    ASSERT_TRUE(testing::comesTrueWithin(std::chrono::seconds(10), [this] {
        static_cast<void>(results());
        return libraryHolds("linked.tav") && libraryHolds("symlink.tav");
    }));
    static_cast<void>(results());
    writeFile(outside.pathOf("linked.tav"), kHit);
    writeFile(outside.pathOf("target.tav"), kHit);
    const std::vector<std::string> found = results();
    EXPECT_EQ(found, resultsRead());
    EXPECT_EQ(std::count(found.begin(), found.end(), "linked.tav"), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), "symlink.tav"), 1);
}

// Written while nobody takes the queue, more changes than it holds are lost; the last, of the
// searched file, among them.
TEST_F(WatchedSearch, AFullQueueLeavesEveryFileLookedUp) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    long limit = 0;
    ASSERT_TRUE(limitFile >> limit);
    const FileDescriptor first(::open(pathOf("a.scratch").c_str(), O_WRONLY | O_CREAT, 0600));
    const FileDescriptor second(::open(pathOf("b.scratch").c_str(), O_WRONLY | O_CREAT, 0600));
    for (long i = 0; i <= limit; ++i) {
        ASSERT_EQ(::write((i % 2 == 0 ? first : second).get(), "x", 1), 1);
    }
    write("song.tav", kHit);
    const std::vector<std::string> found = results();
    EXPECT_EQ(std::count(found.begin(), found.end(), "song.tav"), 1);
    EXPECT_EQ(found, resultsRead());
}

}  // namespace
}  // namespace plovik
