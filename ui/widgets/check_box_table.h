#pragma once

#include <QCheckBox>
#include <array>
#include <bitset>
#include <cstddef>

namespace plovik {

// Whether each of a window's check boxes is checked, in their order.
template <std::size_t N>
std::bitset<N> checkedStates(const std::array<QCheckBox*, N>& boxes) {
    std::bitset<N> states;
    for (std::size_t i = 0; i < N; ++i) {
        states[i] = boxes[i]->isChecked();
    }
    return states;
}

}  // namespace plovik
