/*
 * Tests RecentKeys. Adding puts a key on top, moves a repeat there, skips empty keys and caps the
 * list at kMaxKeys. Building from a list keeps each key's first place. startingWith filters by a
 * folded prefix.
 */
#include "settings/recent_keys.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

using Keys = std::vector<std::string>;

TEST(RecentKeys, TheLatestGoesOnTopARepeatMovesThereAndTheOldestGoesBeyondTwenty) {
    RecentKeys keys;
    keys.add("a");
    keys.add("b");
    keys.add("");
    keys.add("a");
    // After a, b, an empty key and a again, the repeat is back on top and the empty key was never
    // taken.
    EXPECT_EQ(keys.keys(), (Keys{"a", "b"}));
    for (int i = 0; i < 20; ++i) {
        keys.add("k" + std::to_string(i));
    }
    // Twenty-two distinct keys were added, so a and b, the oldest, fell off. The assert keeps
    // front() and back() from reading an empty list.
    ASSERT_EQ(keys.keys().size(), RecentKeys::kMaxKeys);
    EXPECT_EQ(keys.keys().front(), "k19");
    EXPECT_EQ(keys.keys().back(), "k0");
    keys.clear();
    EXPECT_TRUE(keys.keys().empty());
}

// As a settings file lists them: a repeat counts where it comes first.
TEST(RecentKeys, TakenFromAListKeepItsOrderWithoutRepeatsOrEmptyKeys) {
    Keys listed{"a", "", "b", "a"};
    for (int i = 0; i < 20; ++i) {
        listed.push_back("k" + std::to_string(i));
    }
    // Listed keys are taken newest first. The repeat of a is dropped, so a, b and then k0 up to
    // k17 fill the twenty places, and k18 and k19 are cut.
    const RecentKeys keys(listed);
    ASSERT_EQ(keys.keys().size(), RecentKeys::kMaxKeys);
    EXPECT_EQ((Keys{keys.keys().begin(), keys.keys().begin() + 3}), (Keys{"a", "b", "k0"}));
    EXPECT_EQ(keys.keys().back(), "k17");
}

struct FilterCase {
    const char* name;
    std::string typed;
    Keys found;
};

// "ABC", "abd", full-width "ＡＢ" and "ａｂｃ", hiragana "あい", katakana "アイ" (whose second
// bytes are 'A' and 'C'), and "Ａx".
const Keys kKeys{"ABC",
                 "abd",
                 "\x82\x60\x82\x61",
                 "\x82\x81\x82\x82\x82\x83",
                 "\x82\xA0\x82\xA2",
                 "\x83\x41\x83\x43",
                 "\x82\x60x"};

// Case folds within ASCII and within the full-width letters but never across them, nor between
// hiragana and katakana. A double-byte character is never matched through its second byte alone.
const FilterCase kFilterCases[] = {
    {"NothingTypedFindsAll", "", kKeys},
    {"AsciiFoldsBothWays", "aB", {"ABC", "abd"}},
    {"AsciiWholeKey", "abc", {"ABC"}},
    {"FullWidthCapitalFindsSmall",
     "\x82\x60\x82\x61",
     {"\x82\x60\x82\x61", "\x82\x81\x82\x82\x82\x83"}},
    {"FullWidthSmallFindsCapital",
     "\x82\x81",
     {"\x82\x60\x82\x61", "\x82\x81\x82\x82\x82\x83", "\x82\x60x"}},
    {"FullWidthIsNotAscii", "a", {"ABC", "abd"}},
    {"HiraganaIsNotKatakana", "\x82\xA0", {"\x82\xA0\x82\xA2"}},
    {"Katakana", "\x83\x41\x83\x43", {"\x83\x41\x83\x43"}},
    {"SecondByteIsNoLetter", "\x83\x61", {}},
    {"LongerThanEveryKey", "abcd", {}},
};

class RecentKeysFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RecentKeysFilter, KeepsTheKeysThatBeginWithWhatIsTypedInTheirOrder) {
    RecentKeys keys;
    // Adding in reverse leaves kKeys' first on top, so keys() reads in kKeys order.
    for (auto key = kKeys.rbegin(); key != kKeys.rend(); ++key) {
        keys.add(*key);
    }
    EXPECT_EQ(keys.startingWith(GetParam().typed), GetParam().found);
}

// The case name becomes the test name, so it must hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecentKeysFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace plovik
