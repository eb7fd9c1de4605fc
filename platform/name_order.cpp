#include "platform/name_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "text/shift_jis.h"

namespace plovik {

// The names stay where they are while their places are sorted: moving a name costs more than
// comparing two, and a large folder's listing waits for this sort.
void sortNamesIgnoringCase(std::vector<std::string>& names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        keys.push_back(sjis::toLower(name));
    }
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::uint32_t left, std::uint32_t right) {
        const int byKey = keys[left].compare(keys[right]);
        return byKey != 0 ? byKey < 0 : names[left] < names[right];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::uint32_t place : order) {
        sorted.push_back(std::move(names[place]));
    }
    names = std::move(sorted);
}

bool precedesIgnoringCase(std::string_view first, std::string_view second) {
    const int byKey = sjis::toLower(first).compare(sjis::toLower(second));
    return byKey != 0 ? byKey < 0 : first < second;
}

}  // namespace plovik
