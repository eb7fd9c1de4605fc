#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/io_error.h"

namespace plovik {

// The names of the folders in `folder`, hidden ones (leading '.') left out, sorted without
// regard to case; or why `folder` cannot be entered.
std::variant<std::vector<std::string>, IoError> listSubfolders(const std::string& folder);

// `folder` made absolute and plain: no "." or "..", no trailing separator but at the root.
std::string normalFolder(const std::string& folder);

}  // namespace plovik
