#pragma once

#include <string>
#include <vector>

namespace plovik::testing {

// The list of pointers, ended by a null one, that main() and exec take: into `strings`, which
// must outlive it.
inline std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace plovik::testing
