#include "platform/pieces_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

// Bytes that differ from piece to piece and within each, so that a piece read to the wrong place
// shows.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; ++at) {
        bytes[at] = static_cast<char>((at * 131 + at / 4093) % 251);
    }
    return bytes;
}

// Sizes below one piece, of a few pieces with a short last one, and asked for past the file's end
// (a file cut short while it is read): the bytes read come whole from the start.
TEST(PiecesReadTest, ReadsTheFileWholeFromItsStartWhateverItsSize) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const struct {
        std::size_t fileSize;
        std::size_t asked;
    } kCases[] = {{0, 0},
                  {10, 10},
                  {kMiB - 1, kMiB - 1},
                  {5 * kMiB + 3, 5 * kMiB + 3},
                  {5 * kMiB + 3, 9 * kMiB},
                  {100, 3 * kMiB}};
    const testing::TempFolder folder;
    for (const auto& [fileSize, asked] : kCases) {
        const std::string bytes = patterned(fileSize);
        folder.write("file", bytes);
        const FileDescriptor file(::open(folder.pathOf("file").c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(file.isOpen());
        std::vector<char> into(asked);
        const std::size_t read = readInPieces(file.get(), into.data(), asked);
        EXPECT_EQ(read, fileSize) << fileSize << " of " << asked;
        EXPECT_EQ(std::string(into.data(), read), bytes) << fileSize << " of " << asked;
    }
}

}  // namespace
}  // namespace plovik
