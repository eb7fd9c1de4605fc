/*
 * Checks parseIniInteger against a table of texts and expected results in one test: decimal and
 * hexadecimal numbers are read into 32 bits, and anything else gives nullopt.
 */
#include "settings/ini_number.h"

#include <gtest/gtest.h>

namespace plovik {
namespace {

TEST(ParseIniInteger, ReadsDecimalAndHexadecimalWithinThirtyTwoBits) {
    const struct {
        const char* text;
        // Hex takes all 32 unsigned bits and wraps, so $FFFFFFFF gives -1, but decimal must fit
        // int32_t. The minimum is spelled -2147483647 - 1 because 2147483648 is no int literal.
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"720", 720},
        {"0x2D0", 720},
        {"0X2d0", 720},
        {"$2D0", 720},
        {"x2D0", 720},
        {"007", 7},
        {"  -12", -12},
        {"+5", 5},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"- 5", std::nullopt},
        {"$G", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const auto& c : cases) {
        // Streaming the text names the failing case, since all cases share one test.
        EXPECT_EQ(parseIniInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace plovik
