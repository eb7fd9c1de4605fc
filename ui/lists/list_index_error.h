#pragma once

#include <string>

namespace plovik {

// The message of a lookup in a list at a position it does not have, such as the selected entry
// when nothing is selected (-1). UTF-8, ready for the error box.
std::string listIndexErrorMessage(int index);

}  // namespace plovik
