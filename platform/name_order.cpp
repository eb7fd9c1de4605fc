#include "platform/name_order.h"

#include <algorithm>
#include <utility>

#include "platform/shift_jis.h"

namespace plovik {

void sortNamesIgnoringCase(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        keyed.emplace_back(sjis::toLower(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

}  // namespace plovik
