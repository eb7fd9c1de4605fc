#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// Sorts file and folder names alphabetically without regard to letter case, as the browser lists
// them. Names equal but for case keep a fixed order, so a list does not depend on the folder's.
void sortNamesIgnoringCase(std::vector<std::string>& names);
// The same for names held elsewhere, such as the entries of a folder where they were read.
void sortNamesIgnoringCase(std::vector<std::string_view>& names);

// Whether `first` comes before `second` in that order.
bool precedesIgnoringCase(std::string_view first, std::string_view second);

}  // namespace plovik
