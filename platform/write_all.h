#pragma once

#include <cstdint>
#include <string_view>

#include "platform/result.h"

namespace plovik {

// Writes every byte of `bytes` to `descriptor` from `offset` on, going on after a signal or a
// short write; the system error number on failure.
[[nodiscard]] Result<void, int> writeAllAt(int descriptor, std::string_view bytes,
                                           std::uint64_t offset);

}  // namespace plovik
