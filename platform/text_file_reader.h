#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/block_source.h"
#include "platform/file_descriptor.h"
#include "platform/file_identity.h"
#include "platform/io_error.h"
#include "platform/open_folder.h"
#include "platform/read_buffer.h"
#include "platform/read_lease.h"
#include "platform/relative_path.h"

namespace plovik {

// A data file opened for reading, served in large blocks. The file is closed with the reader.
class TextFileReader : public BlockSource {
  public:
    // Data files are far smaller: each comes in one block, which the scanner can judge whole.
    // A larger file comes in blocks of this size, so memory stays bounded.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    // Opens `path` for reading; a failure is kept in `error()` and the file then reads as empty.
    explicit TextFileReader(const std::string& path);
    // Reads standard input through a copy of descriptor 0, which stays open: a pipe or a socket as
    // well as a file. One that is closed, or open for writing only, gives that error.
    static TextFileReader standardInput();
    // Opens the file `name` of `folder`, or below it by a relative path (see splitRelativePath;
    // a link to a folder on its way is not followed, a link to a file as its last part is). Once as
    // many bytes have come as the open file said it holds, the read that would only report the end
    // is saved. A size of 0 says nothing: the files of /proc report it and still hold bytes. What
    // is no plain file when it is opened (a FIFO or a folder put in the file's place, a path that
    // leads out of the folder) holds no bytes and is no error, and so is a name that has gone since
    // it was looked up; opening never waits. Blocks are at most `blockSize` bytes (tests make them
    // small, to reach the paths of a long file).
    TextFileReader(const OpenFolder& folder, const std::string& name,
                   std::size_t blockSize = kBlockSize);

    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;
    ~TextFileReader() override;

    std::string_view nextBlock() override;
    bool failed() const override { return error_.has_value(); }
    bool exhausted() const override;

    // Why the file could not be opened, or why reading it stopped early.
    const std::optional<IoError>& error() const { return error_; }
    // Its first block was not in memory: reading it waited for the disk.
    bool waitsForTheDisk() const { return waitsForTheDisk_; }
    // The opened plain file's identity as the open found it; none for a path or no plain file.
    const std::optional<FileIdentity>& identity() const { return identity_; }
    // A read lease on the opened file (see ReadLease), to be taken before it is read.
    ReadLease leaseAgainstWriters() const;

  private:
    // What an open gave: a descriptor and the size the open file said it holds, -1 and the
    // system's error number, or kNoPlainFile.
    struct Opened {
        int descriptor;
        std::uint64_t size = 0;
        int errorNumber = 0;
        std::optional<FileIdentity> identity = std::nullopt;
    };

    TextFileReader(Opened opened, std::size_t blockSize);

    static Opened openPath(const std::string& path);
    static Opened openStandardInput();
    // `name` when it is a plain file of `folder`; kNoPlainFile when it is anything else or is
    // gone.
    static Opened openPlainFile(const OpenFolder& folder, const std::string& name);
    static int openBelow(const OpenFolder& folder, const std::string& path,
                         const RelativePath& parts, struct stat& status);

    ssize_t firstReadFromMemory();

    static constexpr int kNoPlainFile = -2;

    FileDescriptor descriptor_;
    std::uint64_t size_;
    std::size_t blockSize_;
    std::uint64_t served_ = 0;
    bool triedFromMemory_ = false;
    bool waitsForTheDisk_ = false;
    ReadBuffer buffer_;
    std::optional<IoError> error_;
    std::optional<FileIdentity> identity_;
};

}  // namespace plovik
