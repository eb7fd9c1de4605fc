#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/block_source.h"

namespace plovik::testing {

// Serves a byte string in blocks of a chosen size, so that every boundary case of the scanner's
// block handling can be reached.
class MemorySource : public BlockSource {
  public:
    MemorySource(std::string bytes, std::size_t blockSize)
        : bytes_(std::move(bytes)), blockSize_(blockSize) {}

    std::string_view nextBlock() override {
        const std::size_t size = std::min(blockSize_, bytes_.size() - offset_);
        const std::string_view block(bytes_.data() + offset_, size);
        offset_ += size;
        return block;
    }

    bool exhausted() const override { return offset_ == bytes_.size(); }

    std::size_t bytesServed() const { return offset_; }

  private:
    std::string bytes_;
    std::size_t blockSize_;
    std::size_t offset_ = 0;
};

}  // namespace plovik::testing
