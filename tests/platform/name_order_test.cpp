#include "platform/name_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {
namespace {

using ::testing::ElementsAreArray;

// Names in the order they must come out. The sort compares packed leading bytes first, so the
// cases put differences before, at and past the 8th and 16th byte, and end names inside them.
struct OrderCase {
    const char* name;
    std::vector<std::string> sorted;
};

void PrintTo(const OrderCase& order, std::ostream* out) {
    *out << order.name;
}

class NameOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Reversed and rotated, so that no case passes by keeping the order it was given in.
template <typename Name>
void expectSortedBack(const std::vector<std::string>& sorted) {
    std::vector<Name> reversed(sorted.rbegin(), sorted.rend());
    std::vector<Name> rotated(sorted.begin(), sorted.end());
    std::rotate(rotated.begin(), rotated.begin() + static_cast<long>(rotated.size() / 2),
                rotated.end());
    for (std::vector<Name>* names : {&reversed, &rotated}) {
        sortNamesIgnoringCase(*names);
        EXPECT_THAT(*names, ElementsAreArray(sorted));
    }
}

// The hits of a run are sorted as strings and merged by comparing two names: all three agree.
TEST_P(NameOrderTest, SortsWithoutRegardToCaseThenByTheBytes) {
    const std::vector<std::string>& sorted = GetParam().sorted;
    expectSortedBack<std::string_view>(sorted);
    expectSortedBack<std::string>(sorted);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_TRUE(precedesIgnoringCase(sorted[i - 1], sorted[i])) << i;
        EXPECT_FALSE(precedesIgnoringCase(sorted[i], sorted[i - 1])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOrderTest,
    ::testing::Values(
        OrderCase{"EqualButForCaseCapitalsFirst", {"A", "a", "B", "b", "C.tav", "c.TAV", "c.tav"}},
        OrderCase{"LetterCaseDoesNotOrderBeforeTheLetters", {"apple", "Banana", "cherry", "Date"}},
        OrderCase{"APrefixComesFirst", {"", "a", "AB", "ab", "abc", "Abcd"}},
        OrderCase{"AnEndComesBeforeANul", {"a", std::string("a\0", 2), std::string("a\0b", 3)}},
        OrderCase{"AroundTheEighthByte",
                  {"tune000", "tune0001", "TUNE00012", "tune00012", "tune0002"}},
        OrderCase{"AroundTheSixteenthByte",
                  {"tune000123456789", "TUNE0001234567890", "tune0001234567890",
                   "tune0001234567891", "tune000123456789A", "tune000123456789b"}},
        OrderCase{"EqualKeysDifferingPastTheSixteenthByte",
                  {"tune000123456789Xa.tav", "tune000123456789xa.tav", "tune000123456789xB.tav"}},
        // Bytes above 0x7F order after ASCII, as unsigned bytes: a half-width katakana here.
        OrderCase{"HighBytesAfterAscii", {"z", "\xa1", "\xa1z"}},
        // ア (0x83 0x41) and ツ (0x83 0x61): a second byte is no letter, so neither is lowered
        // and they keep their order whatever follows.
        OrderCase{"ASecondByteIsNoLetter",
                  {"\x83\x41z",
                   "\x83\x61"
                   "a"}},
        OrderCase{"ASecondByteIsNoLetterPastTheEighthByte",
                  {"1234567\x83\x41z",
                   "1234567\x83\x61"
                   "a"}},
        // Full-width Ａ (0x82 0x60) is lowered to ａ (0x82 0x81).
        OrderCase{"FullWidthCapitalsAreLowered",
                  {"\x82\x81"
                   "a",
                   "\x82\x60"
                   "b",
                   "\x82\x81"
                   "c"}},
        OrderCase{"ALoneLeadByteAtTheEnd", {"a\x83", "A\x83z", "\x83", "\x83\x41"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace plovik
