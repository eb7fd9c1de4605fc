#include "search/candidate_files.h"

#include <algorithm>

namespace plovik {
namespace {

// The part of the name from its last dot onwards, when that dot is in the name's last part.
std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.find_last_of("./");
    return dot != std::string_view::npos && name[dot] == '.' ? name.substr(dot)
                                                             : std::string_view();
}

bool hasDataExtension(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return extension == ".tav" || extension == ".txt";
}

}  // namespace

// A name that does not exist, names a folder or is too long for the system is never opened; nor
// is a file whose extension is not exactly one of the two, case included.
void CandidateFile::read(const OpenFolder& folder, const std::string& name) {
    reader_.reset();
    firstBlock_ = {};
    firstBlockServed_ = false;
    const std::optional<std::uint64_t> size = folder.plainFileSize(name);
    if (!size || !hasDataExtension(name)) {
        return;
    }
    reader_.emplace(folder, name, *size);
    if (!reader_->error()) {
        firstBlock_ = reader_->nextBlock();
    }
}

std::string_view CandidateFile::nextBlock() {
    if (!firstBlockServed_) {
        firstBlockServed_ = true;
        return firstBlock_;
    }
    return reader_->nextBlock();
}

CandidateFiles::CandidateFiles(const OpenFolder& folder, const std::vector<std::string>& names,
                               Reading reading)
    : folder_(folder), names_(names) {
    if (reading == Reading::Ahead) {
        reader_ = std::thread(&CandidateFiles::readAhead, this);
    }
}

CandidateFiles::~CandidateFiles() {
    if (!reader_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    fileReleased_.notify_one();
    reader_.join();
}

// The file handed out before is done with: its place may be read into again.
CandidateFile& CandidateFiles::next() {
    if (!reader_.joinable()) {
        files_[0].read(folder_, names_[handedOut_++]);
        return files_[0];
    }
    std::unique_lock lock(mutex_);
    released_ = handedOut_;
    if (readerWaits_ && read_ - released_ <= kDepth - kBatch) {
        fileReleased_.notify_one();
    }
    if (read_ <= handedOut_) {
        wakeCallerAt_ = std::min(handedOut_ + kBatch, names_.size());
        callerWaits_ = true;
        fileRead_.wait(lock, [this] { return read_ >= wakeCallerAt_; });
        callerWaits_ = false;
    }
    return files_[handedOut_++ % kDepth];
}

void CandidateFiles::readAhead() {
    for (std::size_t index = 0; index < names_.size(); ++index) {
        if (!awaitRoomFor(index)) {
            return;
        }
        files_[index % kDepth].read(folder_, names_[index]);
        const std::lock_guard lock(mutex_);
        read_ = index + 1;
        if (callerWaits_ && read_ >= wakeCallerAt_) {
            fileRead_.notify_one();
        }
    }
}

bool CandidateFiles::awaitRoomFor(std::size_t index) {
    std::unique_lock lock(mutex_);
    if (index - released_ == kDepth) {
        readerWaits_ = true;
        fileReleased_.wait(lock, [&] { return stop_ || index - released_ <= kDepth - kBatch; });
        readerWaits_ = false;
    }
    return !stop_;
}

}  // namespace plovik
