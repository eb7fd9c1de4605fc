#pragma once

#include <string_view>
#include <vector>

namespace plovik {

// The non-empty pieces of `text` between `separator`s, in order.
std::vector<std::string_view> splitNonEmpty(std::string_view text, char separator);

}  // namespace plovik
