#include "platform/text_file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_descriptor.h"
#include "platform/open_folder.h"
#include "support/bounded_child.h"
#include "support/read_all.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using testing::readAll;

TEST(TextFileReaderTest, ServesTheWholeFileOverSeveralBlocks) {
    testing::TempFolder folder;
    // Bytes that a reader could take for text structure are served as they are.
    constexpr char kSeparators[] = {'\r', '\n', '\x1A', '\0'};
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < 2 * TextFileReader::kBlockSize + 1000; ++i) {
        bytes += std::to_string(i) + kSeparators[i % 4];
    }
    folder.write("big.tav", bytes);

    TextFileReader reader(folder.pathOf("big.tav"));

    EXPECT_EQ(readAll(reader), bytes);
    EXPECT_EQ(reader.error(), std::nullopt);
}

TEST(TextFileReaderTest, KeepsTheErrorOfOpenAndOfRead) {
    testing::TempFolder folder;
    TextFileReader missing(folder.pathOf("missing.tav"));
    EXPECT_EQ(missing.error(), ioErrorFromErrno(ENOENT));
    EXPECT_EQ(readAll(missing), "");

    TextFileReader memory("/proc/self/mem");
    EXPECT_EQ(memory.error(), std::nullopt);
    EXPECT_EQ(readAll(memory), "");
    EXPECT_EQ(memory.error(), ioErrorFromErrno(EIO));
}

// The end is known from the size the open file gave, and only once every byte has come: a file
// of several blocks is not whole after its first.
TEST(TextFileReaderTest, IsExhaustedOnceTheFilesSizeHasCome) {
    testing::TempFolder folder;
    const std::string bytes(2 * TextFileReader::kBlockSize + 1000, 'c');
    folder.write("a.tav", bytes);
    const OpenFolder open(folder.path());

    TextFileReader sized(open, "a.tav");
    std::size_t served = 0;
    while (!sized.exhausted()) {
        const std::string_view block = sized.nextBlock();
        ASSERT_FALSE(block.empty());
        served += block.size();
        EXPECT_EQ(sized.exhausted(), served == bytes.size());
    }
    EXPECT_TRUE(sized.nextBlock().empty());
}

// A file whose bytes are not in memory tells that reading it waits for the disk, and still comes
// whole; one that is does not. A file system held in memory keeps every file there.
TEST(TextFileReaderTest, TellsWhetherItsFirstBlockWaitsForTheDisk) {
    testing::TempFolder folder;
    const std::string bytes(100000, 'd');
    folder.write("a.tav", bytes);
    struct statfs system {};
    ASSERT_EQ(::statfs(folder.path().c_str(), &system), 0);
    if (system.f_type == TMPFS_MAGIC) {
        GTEST_SKIP() << "the temporary folder is held in memory";
    }
    const OpenFolder open(folder.path());
    {
        const FileDescriptor file(::open(folder.pathOf("a.tav").c_str(), O_RDONLY));
        ASSERT_EQ(::fdatasync(file.get()), 0);
        ASSERT_EQ(::posix_fadvise(file.get(), 0, 0, POSIX_FADV_DONTNEED), 0);
    }

    TextFileReader fromDisk(open, "a.tav");
    EXPECT_EQ(readAll(fromDisk), bytes);
    EXPECT_TRUE(fromDisk.waitsForTheDisk());

    TextFileReader fromMemory(open, "a.tav");
    EXPECT_EQ(readAll(fromMemory), bytes);
    EXPECT_FALSE(fromMemory.waitsForTheDisk());
}

// Opened by a search run, a name that is no plain file of the folder holds nothing, and a FIFO
// in a file's place is passed over at once instead of waiting for a writer for good. So does a
// name that has gone since the folder was listed, which is no error. A file below the folder is
// read by its relative path, a link to a file as its last part too; a path that leads out of the
// folder or through a link to a folder holds nothing.
TEST(TextFileReaderTest, InAFolderReadsOnlyPlainFiles) {
    testing::TempFolder folder;
    folder.write("plain.tav", "bytes");
    folder.makeFolder("sub");
    folder.write("sub/inner.tav", "inner");
    ASSERT_EQ(mkfifo(folder.pathOf("fifo.tav").c_str(), 0600), 0);
    folder.link("null.tav", "/dev/null");
    folder.link("dangling.tav", folder.pathOf("gone.tav"));
    folder.link("sub/to-plain.tav", folder.pathOf("plain.tav"));
    folder.link("loop", folder.pathOf("sub"));
    const OpenFolder open(folder.path());
    const struct {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"plain.tav", "bytes"},     {"fifo.tav", ""},
        {"null.tav", ""},           {"sub", ""},
        {"sub/inner.tav", "inner"}, {"sub/to-plain.tav", "bytes"},
        {"sub/../plain.tav", ""},   {"loop/inner.tav", ""},
        {"sub/gone.tav", ""},       {std::string("plain.tav\0x", 11), ""},
        {"gone.tav", ""},           {"dangling.tav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(testing::passesWithin(10, [&] {
            TextFileReader reader(open, c.name);
            return readAll(reader) == c.bytes && !reader.error();
        }));
    }
}

}  // namespace
}  // namespace plovik
