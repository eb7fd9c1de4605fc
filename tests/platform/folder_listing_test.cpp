#include "platform/folder_listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Links count as what they lead to; a dangling link is neither kind. Both kinds from one read
// are what each listing of one kind gives.
TEST(FolderListing, ListsEachKindOfEntryWithoutHiddenOnesSortedWithoutRegardToCase) {
    testing::TempFolder folder;
    for (const char* name : {"b.tav", "A.txt", ".hidden"}) {
        folder.write(name, "x");
    }
    for (const char* name : {"Sub", "a", ".git"}) {
        folder.makeFolder(name);
    }
    folder.link("to-file", folder.pathOf("b.tav"));
    folder.link("to-folder", folder.pathOf("Sub"));
    folder.link("dangling", folder.pathOf("gone"));

    const auto files = listFolder(folder.path(), EntryKind::PlainFile);
    ASSERT_TRUE(files.has_value());
    EXPECT_THAT(*files, ElementsAre("A.txt", "b.tav", "to-file"));
    const auto folders = listFolder(folder.path(), EntryKind::Folder);
    ASSERT_TRUE(folders.has_value());
    EXPECT_THAT(*folders, ElementsAre("a", "Sub", "to-folder"));

    const auto contents = listFolderContents(folder.path());
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->plainFiles, *files);
    EXPECT_EQ(contents->folders, *folders);
    EXPECT_EQ(listFolderContents(folder.pathOf("b.tav")).error(), ioErrorFromErrno(ENOTDIR));
}

// Some 190 KB of entries: the folder is read in several calls into a buffer that grows between
// them, and every name read before the growth is still listed as it was.
TEST(FolderListing, AFolderOfManyLongNamesIsListedWhole) {
    testing::TempFolder folder;
    std::vector<std::string> sorted;
    for (int i = 0; i < 3000; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s collection with a long name %04d.tav",
                      i % 2 == 0 ? "Tune" : "tune", i);
        folder.write(sorted.emplace_back(name), "");
    }
    const auto files = listFolder(folder.path(), EntryKind::PlainFile);
    ASSERT_TRUE(files.has_value());
    EXPECT_THAT(*files, ElementsAreArray(sorted));
}

TEST(FolderListing, FolderThatCannotBeListedGivesTheReason) {
    testing::TempFolder folder;
    folder.write("file", "x");
    const struct {
        const char* name;
        int errorNumber;
    } cases[] = {{"missing", ENOENT}, {"file", ENOTDIR}};
    for (const auto& c : cases) {
        const auto listed = listFolder(folder.pathOf(c.name), EntryKind::PlainFile);
        ASSERT_FALSE(listed.has_value()) << c.name;
        EXPECT_EQ(listed.error(), ioErrorFromErrno(c.errorNumber)) << c.name;
    }
}

}  // namespace
}  // namespace plovik
