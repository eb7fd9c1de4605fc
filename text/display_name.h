#pragma once

#include <string>
#include <string_view>

namespace plovik {

// A file or folder name, or a path, as the windows show it (UTF-8): each piece between slashes
// as it stands when it is valid UTF-8, otherwise decoded as Shift-JIS (CP932), the encoding of
// names unpacked from older archives. For showing only: the name's own bytes are what the
// program searches, launches and stores.
std::string displayName(std::string_view name);

}  // namespace plovik
