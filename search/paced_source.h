#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/block_source.h"

namespace plovik {

class SearchObserver;

// Hands a file's blocks on, and between them lets the program handle its events at about the
// display's pace: within a long file the windows stay live, and the key edited meanwhile is used
// from the next comparison on. A file of one block reads no clock.
class PacedSource : public BlockSource {
  public:
    PacedSource(BlockSource& file, SearchObserver& observer) : file_(file), observer_(observer) {}

    std::string_view nextBlock() override;
    bool failed() const override { return file_.failed(); }
    bool exhausted() const override { return file_.exhausted(); }

  private:
    using Clock = std::chrono::steady_clock;

    BlockSource& file_;
    SearchObserver& observer_;
    bool firstBlockServed_ = false;
    std::optional<Clock::time_point> lastEvents_;
};

}  // namespace plovik
