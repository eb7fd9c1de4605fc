#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/block_source.h"
#include "platform/io_error.h"
#include "platform/open_folder.h"
#include "platform/text_file_reader.h"
#include "search/reading.h"

namespace plovik {

// A candidate as a run scans it: a data file, opened and its first block read, or nothing to
// scan.
class CandidateFile : public BlockSource {
  public:
    // False for a name that is no plain file of the folder, or that has no data file's extension.
    bool isDataFile() const { return reader_.has_value(); }
    // Why the file could not be opened, or why reading it stopped early.
    const std::optional<IoError>& error() const { return reader_->error(); }

    std::string_view nextBlock() override;
    bool failed() const override { return reader_->failed(); }
    bool exhausted() const override { return firstBlockServed_ && reader_->exhausted(); }

  private:
    friend class CandidateFiles;

    // The file read here before is closed first, by the thread that opens this one, so that its
    // buffer serves the next file.
    void read(const OpenFolder& folder, const std::string& name);

    std::optional<TextFileReader> reader_;
    std::string_view firstBlock_;
    bool firstBlockServed_ = false;
};

// The files of a run's candidates, handed out in the order of the names. Only what can be told
// without the key is done ahead; what a file holds is judged in turn, with the key as it is then.
class CandidateFiles {
  public:
    CandidateFiles(const OpenFolder& folder, const std::vector<std::string>& names,
                   Reading reading);
    // Stops reading ahead; the files read and not handed out are closed unscanned.
    ~CandidateFiles();

    CandidateFiles(const CandidateFiles&) = delete;
    CandidateFiles& operator=(const CandidateFiles&) = delete;

    // The file of the next name, valid until the next call. At most once per name.
    CandidateFile& next();

  private:
    static constexpr std::size_t kDepth = 32;
    // A side that waits for the other is woken once this many files are read, or free to be read
    // into: waking a thread costs more than reading a small file, so it is done once per batch.
    static constexpr std::size_t kBatch = kDepth / 2;

    void readAhead();
    // False once asked to stop.
    bool awaitRoomFor(std::size_t index);

    const OpenFolder& folder_;
    const std::vector<std::string>& names_;
    std::array<CandidateFile, kDepth> files_;
    std::size_t handedOut_ = 0;

    // What the reading thread and the caller share.
    std::mutex mutex_;
    std::condition_variable fileRead_;
    std::condition_variable fileReleased_;
    std::size_t read_ = 0;      // files read, in the order of the names
    std::size_t released_ = 0;  // files the caller is done with: all but the one handed out last
    std::size_t wakeCallerAt_ = 0;
    bool callerWaits_ = false;
    bool readerWaits_ = false;
    bool stop_ = false;

    std::thread reader_;  // last, so that it starts once everything above exists
};

}  // namespace plovik
