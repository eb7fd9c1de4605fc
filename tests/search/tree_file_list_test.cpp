#include "search/candidates/tree_file_list.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/file_descriptor.h"
#include "support/bounded_child.h"
#include "support/deep_chain.h"
#include "support/descriptor_limit.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::string> listAll(FolderTreeListing& listing) {
    while (listing.step()) {
    }
    return listing.takeFiles();
}

std::vector<std::string> treeFiles(const std::string& folder, std::size_t threads) {
    return listAll(*treeFileListing(folder, threads));
}

// Each folder listed at its step, and the folders listed ahead by threads of their own.
constexpr std::size_t kListingThreads[] = {0, 1, 4};

// A small tree: folders end with '/', "name -> target" is a link to the target in the tree.
struct TreeCase {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> listed;
};

void PrintTo(const TreeCase& tree, std::ostream* out) {
    *out << tree.name;
}

void makeTree(const testing::TempFolder& top, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (const std::size_t arrow = entry.find(" -> "); arrow != std::string::npos) {
            top.link(entry.substr(0, arrow), top.pathOf(entry.substr(arrow + 4)));
        } else if (entry.ends_with('/')) {
            top.makeFolder(entry);
        } else {
            top.write(entry, "*Title \"x\"\n");
        }
    }
}

class TreeFileListTest : public ::testing::TestWithParam<std::tuple<TreeCase, std::size_t>> {};

TEST_P(TreeFileListTest, ListsTheDataFilesOfTheTreeDepthFirst) {
    const auto& [tree, threads] = GetParam();
    const testing::TempFolder top;
    makeTree(top, tree.entries);
    EXPECT_THAT(treeFiles(top.path(), threads), ElementsAreArray(tree.listed));
}

// Shift-JIS "曲" (0x8B 0xC8) in a file name below the top.
const std::string kSongInShiftJis = "\x8b\xc8.tav";

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeFileListTest,
    ::testing::Combine(
        ::testing::Values(
            TreeCase{"OwnFilesFirstThenSubfoldersWithoutRegardToCase",
                     {"b.tav", "A.TXT", "Sub/", "Sub/z.tav", "Sub/a.txt", "alpha/", "alpha/m.tav",
                      "alpha/Inner/", "alpha/Inner/i.tav", "zeta.tav"},
                     {"A.TXT", "b.tav", "zeta.tav", "alpha/m.tav", "alpha/Inner/i.tav", "Sub/a.txt",
                      "Sub/z.tav"}},
            TreeCase{"HiddenFilesAndFoldersAreLeftOut",
                     {".git/", ".git/x.tav", ".h.tav", "sub/", "sub/.hidden/", "sub/.hidden/y.tav",
                      "sub/seen.tav"},
                     {"sub/seen.tav"}},
            TreeCase{"ALinkToAFolderIsNotFollowedALinkToAFileIs",
                     {"b.tav", "sub/", "sub/loop -> .", "sub/up -> sub", "sub/link.tav -> b.tav",
                      "sub/dangling.tav -> gone.tav"},
                     {"b.tav", "sub/link.tav"}},
            TreeCase{"TheExtensionIsThatOfTheLastPart",
                     {"x.tav/", "x.tav/c.txt", "x.tav/noext", "a.b/", "a.b/c.txt", "notes.md"},
                     {"a.b/c.txt", "x.tav/c.txt"}},
            TreeCase{"SpacesAndShiftJisNamesBelowTheTop",
                     {"my songs/", "my songs/" + kSongInShiftJis, "my songs/two words.TXT"},
                     {"my songs/two words.TXT", "my songs/" + kSongInShiftJis}},
            TreeCase{"EmptyFoldersGiveNothing", {"a/", "a/b/", "c/"}, {}}),
        ::testing::ValuesIn(kListingThreads)),
    [](const auto& testCase) {
        return std::string(std::get<0>(testCase.param).name) + "_" +
               std::to_string(std::get<1>(testCase.param)) + "Threads";
    });

// Folders of varying width and depth, listed by threads that race each other far ahead of the
// steps: the same files in the same order as one folder at a time.
TEST(TreeFileListStepsTest, ThreadsListingAheadGiveTheOrderOfOneFolderAtATime) {
    const testing::TempFolder top;
    for (int folder = 0; folder < 120; ++folder) {
        std::string path = "F" + std::to_string(folder % 7);
        for (int depth = 0; depth < folder % 5; ++depth) {
            path += (depth % 2 == 0 ? "/sub" : "/Sub") + std::to_string(folder % 3 + depth);
        }
        std::filesystem::create_directories(top.pathOf(path));
        for (int file = 0; file <= folder % 4; ++file) {
            top.write(path + "/t" + std::to_string(folder) + "_" + std::to_string(file) + ".tav",
                      "");
        }
    }
    const std::vector<std::string> inTurn = treeFiles(top.path(), 0);
    EXPECT_GT(inTurn.size(), 200U);
    EXPECT_EQ(treeFiles(top.path(), 8), inTurn);
}

// The top is taken in the first step; each step takes one folder more.
TEST(TreeFileListStepsTest, EachStepListsOneFolder) {
    const testing::TempFolder top;
    makeTree(top, {"a.tav", "one/", "one/b.tav", "two/", "two/c.tav"});
    const std::unique_ptr<FolderTreeListing> listing = treeFileListing(top.path(), 2);
    EXPECT_FALSE(listing->done());
    EXPECT_TRUE(listing->step());
    EXPECT_EQ(listing->fileCount(), 1U);
    EXPECT_TRUE(listing->step());
    EXPECT_EQ(listing->fileCount(), 2U);
    EXPECT_FALSE(listing->step());
    EXPECT_TRUE(listing->done());
    EXPECT_THAT(listing->takeFiles(), ElementsAre("a.tav", "one/b.tav", "two/c.tav"));
}

// A chain of folders 2,000 deep, every folder of which waits for three more while the chain below
// it is listed: listed whole, by the steps alone and by threads, with a few dozen descriptors.
TEST(TreeFileListStepsTest, ADeepChainIsListedWithFewDescriptors) {
    const testing::TempFolder top;
    const std::vector<std::string> chain = testing::makeDeepChain(top.path(), 2000);
    constexpr std::size_t kThreads[] = {0, 4};
    for (const std::size_t threads : kThreads) {
        EXPECT_TRUE(testing::passesWithin(300,
                                          [&top, &chain, threads] {
                                              return testing::lowerDescriptorLimit(64) &&
                                                     treeFiles(top.path(), threads) == chain;
                                          }))
            << threads << " threads";
    }
}

// A stop from another thread ends a step that waits for its folder at once; what was taken
// before stays.
TEST(TreeFileListStepsTest, AStopEndsTheStepsAtOnce) {
    const testing::TempFolder top;
    makeTree(top, {"a.tav", "one/", "one/b.tav"});
    const std::unique_ptr<FolderTreeListing> listing = treeFileListing(top.path(), 2);
    EXPECT_TRUE(listing->step());
    listing->stop();
    EXPECT_FALSE(listing->step());
    EXPECT_THAT(listing->takeFiles(), ElementsAre("a.tav"));
}

// Whatever a listing thread throws (no memory) is thrown by the step that waits for it, never
// ends the program.
bool failingFilter(std::string_view /*name*/) {
    throw std::bad_alloc();
}

TEST(TreeFileListFailureTest, AFailureOfAListingThreadIsThrownByTheSteps) {
    const testing::TempFolder top;
    makeTree(top, {"a.tav", "one/", "one/b.tav"});
    FolderTreeListing listing(top.path(), failingFilter, 3);
    EXPECT_THROW(
        {
            while (listing.step()) {
            }
        },
        std::bad_alloc);
}

// A folder read in several calls, into a buffer that grows between them, then a small one read
// into the same buffer.
TEST(TreeFileListStepsTest, AFolderOfManyLongNamesIsListedWholeBeforeTheNext) {
    const testing::TempFolder top;
    makeTree(top, {"z.tav", "many/", "next/", "next/a.tav"});
    std::vector<std::string> listed = {"z.tav"};
    for (int i = 0; i < 3000; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "many/%s collection with a long name %04d.tav",
                      i % 2 == 0 ? "Tune" : "tune", i);
        top.write(listed.emplace_back(name), "");
    }
    listed.emplace_back("next/a.tav");
    EXPECT_THAT(treeFiles(top.path(), 2), ElementsAreArray(listed));
}

// The system ignores read permissions for root, so the check runs as nobody.
TEST(TreeFileListFailureTest, AFolderThatCannotBeListedIsPassedOverAndNamed) {
    const testing::TempFolder top;
    makeTree(top, {"a.tav", "locked/", "locked/hidden.tav", "open/", "open/b.tav"});
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(top.pathOf("locked").c_str(), 0), 0);
    EXPECT_TRUE(testing::passesWithin(10, [&top] {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return false;
        }
        const std::unique_ptr<FolderTreeListing> listing = treeFileListing(top.path());
        const std::vector<std::string> files = listAll(*listing);
        return files == std::vector<std::string>{"a.tav", "open/b.tav"} &&
               listing->unlisted().size() == 1 && listing->unlisted()[0].path == "locked" &&
               listing->unlisted()[0].error == ioErrorFromErrno(EACCES);
    }));
}

// Subfolders removed and made again while the tree is listed, now before a folder's open, now
// between its open and its read: each is passed over without an error, and the rest is listed.
TEST(TreeFileListFailureTest, ASubfolderGoneBeforeItIsListedIsPassedOverSilently) {
    const testing::TempFolder top;
    makeTree(top, {"a.tav", "kept/", "kept/b.tav"});
    constexpr int kComing = 64;
    std::atomic<bool> over = false;
    std::thread churn([&top, &over] {
        for (int round = 0; !over; ++round) {
            const std::string path = top.pathOf("going" + std::to_string(round % kComing));
            if (::mkdir(path.c_str(), 0700) != 0) {
                ::rmdir(path.c_str());
            }
        }
    });
    bool silent = true;
    for (int listing = 0; listing < 100 && silent; ++listing) {
        const std::unique_ptr<FolderTreeListing> tree = treeFileListing(top.path(), 4);
        EXPECT_THAT(listAll(*tree), ElementsAre("a.tav", "kept/b.tav"));
        silent = tree->unlisted().empty();
        for (const UnlistedFolder& unlisted : tree->unlisted()) {
            ADD_FAILURE() << unlisted.path << ": " << unlisted.error.message;
        }
    }
    over = true;
    churn.join();
}

TEST(TreeFileListFailureTest, ATopThatCannotBeListedIsNamed) {
    const testing::TempFolder top;
    const std::unique_ptr<FolderTreeListing> listing = treeFileListing(top.pathOf("missing"));
    EXPECT_THAT(listAll(*listing), IsEmpty());
    ASSERT_EQ(listing->unlisted().size(), 1U);
    EXPECT_EQ(listing->unlisted()[0].path, "");
    EXPECT_EQ(listing->unlisted()[0].error, ioErrorFromErrno(ENOENT));
}

// Folders nested past the longest path the system takes, each with a file: a file whose full
// path would be too long is left out, never listed by a path cut short. The folders are made and
// removed through descriptors, since their paths are too long to name them by.
TEST(TreeFileListFailureTest, AFileWhosePathIsTooLongIsLeftOut) {
    const testing::TempFolder top;
    top.write("short.tav", "x");
    const std::string part(200, 'd');
    std::vector<FileDescriptor> levels;
    levels.emplace_back(::open(top.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> fitting = {"short.tav"};
    for (std::string relative = part + '/';
         top.path().size() + relative.size() < PATH_MAX + part.size(); relative += part + '/') {
        ASSERT_EQ(::mkdirat(levels.back().get(), part.c_str(), 0700), 0);
        levels.emplace_back(::openat(levels.back().get(), part.c_str(), O_PATH | O_DIRECTORY));
        ASSERT_TRUE(FileDescriptor(::openat(levels.back().get(), "f.tav",
                                            O_CREAT | O_WRONLY | O_CLOEXEC, 0600))
                        .isOpen());
        if (top.path().size() + 1 + relative.size() + 5 < PATH_MAX) {
            fitting.push_back(relative + "f.tav");
        }
    }
    ASSERT_LT(fitting.size(), levels.size());

    EXPECT_THAT(treeFiles(top.path(), 2), ElementsAreArray(fitting));

    for (std::size_t level = levels.size() - 1; level > 0; --level) {
        ::unlinkat(levels[level].get(), "f.tav", 0);
        ::unlinkat(levels[level - 1].get(), part.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace
}  // namespace plovik
