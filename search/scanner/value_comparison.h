#pragma once

#include <string>
#include <string_view>

namespace plovik {

// True when `value`, lowered, holds `loweredKey` (see KeyFootprint) where a character starts.
// `lowered` is a buffer kept from one comparison to the next: a run compares many short values.
bool valueContainsKey(std::string_view value, const std::string& loweredKey, std::string& lowered);

}  // namespace plovik
