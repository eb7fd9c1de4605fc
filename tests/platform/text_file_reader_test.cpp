#include "platform/text_file_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/temp_folder.h"

namespace plovik {
namespace {

std::string readAll(TextFileReader& reader) {
    std::string bytes;
    for (std::string_view block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        bytes += block;
    }
    return bytes;
}

TEST(TextFileReaderTest, ServesTheWholeFileOverSeveralBlocks) {
    testing::TempFolder folder;
    // Bytes that a reader could take for text structure are served as they are.
    constexpr char kSeparators[] = {'\r', '\n', '\x1A', '\0'};
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < 600 * 1024; ++i) {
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

}  // namespace
}  // namespace plovik
