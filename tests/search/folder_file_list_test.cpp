/*
 * Tests listFolderFiles, which lists a folder's data files by name: which entries it keeps and the
 * case-blind order it sorts them in. It also checks that a folder it cannot list gives no names.
 */
#include "search/candidates/folder_file_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace plovik {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FolderFileListTest, ListsPlainDataFilesSortedWithoutRegardToCase) {
    testing::TempFolder folder;
    // Only the plain .tav and .txt names in any case are wanted; the hidden name, readme.md,
    // song.tav.bak and x.tavx must be left out.
    for (const char* name : {"b.tav", "A.TXT", "c.Tav", ".hidden.tav", "readme.md", "song.tav.bak",
                             "x.tavx", "\x82\x60.tav", "Ba.txt"}) {
        folder.write(name, "*Title \"x\"\n");
    }
    // A folder, a link to a folder and a dangling link all carry a wanted extension; only
    // link.txt, which leads to a file, is kept.
    folder.makeFolder("folder.tav");
    folder.link("link.txt", folder.pathOf("b.tav"));
    folder.link("dangling.tav", folder.pathOf("gone.tav"));
    folder.link("folderlink.tav", folder.pathOf("folder.tav"));

    // Full-width capital A sorts as its small letter, after every ASCII name.
    EXPECT_THAT(listFolderFiles(folder.path()),
                ElementsAre("A.TXT", "b.tav", "Ba.txt", "c.Tav", "link.txt", "\x82\x60.tav"));
}

TEST(FolderFileListTest, FolderThatCannotBeListedHasNoFiles) {
    testing::TempFolder folder;
    // A missing folder gives an empty list rather than an error.
    EXPECT_THAT(listFolderFiles(folder.pathOf("missing")), IsEmpty());
}

}  // namespace
}  // namespace plovik
