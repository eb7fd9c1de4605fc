#include "platform/read_lease.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/file_descriptor.h"
#include "support/comes_true_within.h"
#include "support/temp_folder.h"

namespace plovik {
namespace {

using testing::TempFolder;

class ReadLeaseTest : public ::testing::Test {
  protected:
    ReadLeaseTest() { folder.write("song.tav", "*Title \"Plovik\"\n"); }

    FileDescriptor openFor(int mode) const {
        return FileDescriptor(::open(folder.pathOf("song.tav").c_str(), mode | O_CLOEXEC));
    }

    TempFolder folder;
};

TEST_F(ReadLeaseTest, IsRefusedWhileAProcessHoldsTheFileOpenForWriting) {
    const FileDescriptor reading = openFor(O_RDONLY);
    {
        const FileDescriptor writing = openFor(O_WRONLY);
        const ReadLease lease(reading.get());
        EXPECT_EQ(lease.taken(), ReadLease::Taken::kRefusedWhileWritten);
        EXPECT_FALSE(lease.stillHeld());
    }
    const ReadLease lease(reading.get());
    EXPECT_EQ(lease.taken(), ReadLease::Taken::kHeld);
    EXPECT_TRUE(lease.stillHeld());
}

// The kernel tells the holder by a signal, which must not end the process; the writer's open
// waits until the lease is let go.
TEST_F(ReadLeaseTest, AWriterThatOpensTheFileBreaksItAndWaitsUntilItIsLetGo) {
    const FileDescriptor reading = openFor(O_RDONLY);
    ReadLease lease(reading.get());
    ASSERT_EQ(lease.taken(), ReadLease::Taken::kHeld);
    std::atomic<bool> opened = false;
    std::thread writer([&] {
        const FileDescriptor writing = openFor(O_WRONLY);
        opened = writing.isOpen();
    });

    EXPECT_TRUE(
        testing::comesTrueWithin(std::chrono::seconds(10), [&] { return !lease.stillHeld(); }));
    EXPECT_FALSE(opened);
    lease.release();
    writer.join();
    EXPECT_TRUE(opened);
}

// A lease is not let go by a call of its own once the read is done: the close does it, and a
// writer that waited goes on then.
TEST_F(ReadLeaseTest, EndsWithTheCloseOfItsDescriptor) {
    FileDescriptor reading = openFor(O_RDONLY);
    std::optional<ReadLease> lease(std::in_place, reading.get());
    ASSERT_EQ(lease->taken(), ReadLease::Taken::kHeld);
    std::atomic<bool> opened = false;
    std::thread writer([&] {
        const FileDescriptor writing = openFor(O_WRONLY);
        opened = writing.isOpen();
    });

    ASSERT_TRUE(
        testing::comesTrueWithin(std::chrono::seconds(10), [&] { return !lease->stillHeld(); }));
    lease.reset();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(reading.close());
    writer.join();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace plovik
