#pragma once

#include <chrono>

namespace plovik {

// About one frame of the display: the pace at which what changes before every file is shown, and
// at which a long file lets the events run.
inline constexpr std::chrono::milliseconds kFrameInterval{16};

}  // namespace plovik
