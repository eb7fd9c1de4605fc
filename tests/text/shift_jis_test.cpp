#include "text/shift_jis.h"

#include <gtest/gtest.h>

#include "text/shift_jis_codec.h"

namespace plovik::sjis {
namespace {

using namespace std::string_literals;

TEST(ShiftJisToLower, MapsLettersCharacterByCharacter) {
    const struct {
        std::string text;
        std::string lowered;
    } cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"\x82\x60\x82\x79", "\x82\x81\x82\x9A"},  // full-width A, Z
        {"\x83\x9F\x83\xB6", "\x83\xBF\x83\xD6"},  // Greek Alpha, Omega
        {"\x84\x40\x84\x4E\x84\x4F\x84\x60", "\x84\x70\x84\x7E\x84\x80\x84\x91"},  // Cyrillic
        {"\x83\x5E\x83\x43", "\x83\x5E\x83\x43"},  // katakana: second bytes ^ and C
        {"\x83", "\x83"},                          // lone lead byte at the end
        {"\xB1\xC1", "\xB1\xC1"},                  // half-width katakana
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toLower(c.text), c.lowered) << c.text;
    }
}

TEST(ShiftJisToLower, AgreesWithTheCodecOnEveryMappedLetter) {
    const std::u8string capitals = u8"ＡＺΑΩАЁНОЯ";
    const std::u8string smalls = u8"ａｚαωаёноя";
    const auto upper = fromUtf8(std::string(capitals.begin(), capitals.end()));
    const auto lower = fromUtf8(std::string(smalls.begin(), smalls.end()));
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(toLower(*upper), *lower);
}

TEST(ShiftJisContains, FindsKeyOnlyAtCharacterStarts) {
    const struct {
        std::string text;
        std::string key;
        bool found;
    } cases[] = {
        {"hello", "ell", true},
        {"hello", "", false},
        {"", "a", false},
        {"abc", "abcd", false},
        {"\x83\x5E\x83\x43", "\x5E", false},      // ^ only as a second byte
        {"\x83\x5E\x5E", "\x5E", true},           // ^ after the character
        {"\x83\x43\x83\x43", "\x43\x83", false},  // straddles two characters
        {"ab\0cd"s, "cd", false},                 // text ends at its NUL
        {"abcd", "ab\0zz"s, true},                // key ends at its NUL
        {"abcd", "\0"s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(containsAtCharBoundary(c.text, c.key), c.found) << c.text << " / " << c.key;
    }
}

TEST(ShiftJisCodec, ConvertsBothWaysAndRefusesWhatShiftJisCannotHold) {
    EXPECT_EQ(fromUtf8("タイトル"), "\x83\x5E\x83\x43\x83\x67\x83\x8B");
    EXPECT_EQ(fromUtf8("abc"), "abc");
    EXPECT_EQ(fromUtf8("\xF0\x9F\x8E\xB5"), std::nullopt);  // a musical note emoji
    EXPECT_EQ(toUtf8("\x83\x5E\x83\x43"), "タイ");
    EXPECT_EQ(toUtf8("a\xA0z"), "a\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace plovik::sjis
