#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace plovik {

// Gives a new file a name that no other file beside it has, however many are made at once:
// `take` is tried with `prefix` followed by six letters or digits until it succeeds, or fails
// for another reason than the name being taken (EEXIST). `take` returns false with errno set
// when it fails. Gives the name taken, or the system error number.
[[nodiscard]] Result<std::string, int> takeUniqueName(
    std::string_view prefix, const std::function<bool(const std::string& name)>& take);

}  // namespace plovik
