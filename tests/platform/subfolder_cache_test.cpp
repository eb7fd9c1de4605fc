#include "platform/subfolder_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/open_folder.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

// A chain of folders "d/d/...", deeper than the folders a cache holds; level i holds L<i>.tav.
constexpr std::size_t kChainDepth = SubfolderCache::kHeldFolders + 24;

std::string chainFolder(std::size_t level) {
    std::string folder = "d";
    for (std::size_t i = 0; i < level; ++i) {
        folder += "/d";
    }
    return folder;
}

std::string chainFile(std::size_t level) {
    return chainFolder(level) + "/L" + std::to_string(level) + ".tav";
}

std::size_t openDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

class SubfolderCacheTest : public ::testing::Test {
  protected:
    SubfolderCacheTest() {
        for (const char* name : {"a", "a/b", "a/b/c", "ab"}) {
            folder.makeFolder(name);
        }
        folder.write("a/a.tav", "");
        folder.write("a/b/b.tav", "");
        folder.write("a/b/c/c.tav", "");
        folder.write("ab/ab.tav", "");
        folder.link("a/link", folder.pathOf("a/b"));
        for (std::size_t level = 0; level < kChainDepth; ++level) {
            folder.makeFolder(chainFolder(level));
            folder.write(chainFile(level), "");
        }
    }

    // Whether `path` was located in the folder that holds its file.
    bool found(const std::string& path) {
        const std::optional<FileBeneath> place = cache.locate(path);
        return place && place->folder.holdsPlainFile(place->name);
    }

    testing::TempFolder folder;
    const OpenFolder root{folder.path()};
    SubfolderCache cache{root};
};

// Each path is looked for from the folders the paths before it left open: the table goes down,
// up, across to a folder whose name the last one's begins with, through a link to a folder, and
// up and down the chain past the folders held. A file asked of the wrong folder is not found.
TEST_F(SubfolderCacheTest, FindsEachFileInItsOwnFolderWhateverCameBefore) {
    const std::string tooLong(300, 'x');
    const struct {
        std::string path;
        bool found;
    } steps[] = {
        {"a/b/c/c.tav", true},
        {"a/b/b.tav", true},
        {"a/b/c/b.tav", false},
        {"ab/ab.tav", true},
        {"a/a.tav", true},
        {"a/link/b.tav", false},
        {"a/link/c/c.tav", false},
        {"a/b/c/c.tav", true},
        {"a/b/c/gone/c.tav", false},
        {"a/b/c/" + tooLong + "/c.tav", false},
        {"a/b/c/c.tav", true},
        {"a/b/../b/b.tav", false},
        {"/a/a.tav", false},
        {"a//a.tav", false},
        {"a/b/b.tav", true},
        {chainFile(kChainDepth - 1), true},
        {chainFile(2), true},
        {chainFile(kChainDepth - 1), true},
        {chainFile(kChainDepth - 8), true},
        {chainFile(kChainDepth - 8 - SubfolderCache::kHeldFolders), true},
        {chainFolder(kChainDepth - 1) + "/L2.tav", false},
        {"a/a.tav", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        EXPECT_EQ(found(step.path), step.found);
    }
}

// However deep the file, a cache holds no more descriptors than its bound.
TEST_F(SubfolderCacheTest, HoldsAtMostItsBoundOfFolders) {
    const std::size_t before = openDescriptors();
    ASSERT_TRUE(found(chainFile(kChainDepth - 1)));
    EXPECT_LE(openDescriptors() - before, SubfolderCache::kHeldFolders);
}

}  // namespace
}  // namespace plovik
