#pragma once

#include <QCheckBox>
#include <array>
#include <bitset>
#include <cstddef>

namespace plovik {

// A window's check boxes in the order of its layout table, whose rows name them by member.
template <typename Form, typename Place, std::size_t N>
std::array<QCheckBox*, N> checkBoxesOf(const Form& form, const std::array<Place, N>& table) {
    std::array<QCheckBox*, N> boxes{};
    for (std::size_t i = 0; i < N; ++i) {
        boxes[i] = form.*table[i].member;
    }
    return boxes;
}

template <std::size_t N>
std::bitset<N> checkedStates(const std::array<QCheckBox*, N>& boxes) {
    std::bitset<N> states;
    for (std::size_t i = 0; i < N; ++i) {
        states[i] = boxes[i]->isChecked();
    }
    return states;
}

}  // namespace plovik
