/*
 * Checks displayName against a table of raw names: valid UTF-8 comes back unchanged, while
 * overlong, surrogate or cut sequences and other bytes are read as Shift-JIS and shown in UTF-8,
 * each piece of a path decided by itself.
 */
#include "text/display_name.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

TEST(DisplayName, ShowsUtf8AsItStandsAndOtherNamesAsShiftJis) {
    const struct {
        const char* why;
        std::string name;
        std::string shown;
    } cases[] = {
        {"ASCII", "song.tav", "song.tav"},
        {"UTF-8", "\xE8\x8A\xB1\xE5\xAD\x90.txt", "\xE8\x8A\xB1\xE5\xAD\x90.txt"},
        {"UTF-8, four bytes", "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
        {"Shift-JIS 花子", "\x89\xD4\x8E\x71.txt", "\xE8\x8A\xB1\xE5\xAD\x90.txt"},
        {"Shift-JIS ソ, second byte 0x5C", "\x83\x5C.tav", "\xE3\x82\xBD.tav"},
        {"half-width katakana ｱ", "\xB1", "\xEF\xBD\xB1"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "\xEF\xBE\x80\xEF\xBD\xAF"},
        {"UTF-8 surrogate is not UTF-8", "\xED\xA0\x80", "\xE6\x81\x9D\xEF\xBF\xBD"},
        {"cut UTF-8 sequence, a Shift-JIS 闃", "\xE8\x8A", "\xE9\x97\x83"},
        {"each piece of a path by itself", "/data/\xE6\x9B\xB2/\x89\xD4\x8E\x71",
         "/data/\xE6\x9B\xB2/\xE8\x8A\xB1\xE5\xAD\x90"},
        {"empty", "", ""},
    };
    // The why text names the failing row in the message, since the row's own bytes print
    // unreadably.
    for (const auto& c : cases) {
        EXPECT_EQ(displayName(c.name), c.shown) << c.why;
    }
}

}  // namespace
}  // namespace plovik
