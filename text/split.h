#pragma once

#include <string_view>
#include <vector>

namespace plovik {

// The non-empty pieces of `text` between any of the bytes of `separators`, in order.
std::vector<std::string_view> splitNonEmpty(std::string_view text, std::string_view separators);

}  // namespace plovik
