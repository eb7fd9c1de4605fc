#include "search/scanner/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace plovik {
namespace {

// Every length up to a few vector widths, with the wanted bytes at every place and in either
// order, so that each lane, each half of a 64-byte step, a 128-byte stretch passed over and the
// tail are all reached.
TEST(FindEitherByte, FindsTheFirstOfTwoBytesAtEveryPlace) {
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string filler(length, '\x80');
        const char* begin = filler.data();
        ASSERT_EQ(findEitherByte(begin, begin + length, '*', '\x1A'), nullptr) << length;
        for (std::size_t first = 0; first < length; ++first) {
            for (const char wanted : {'*', '\x1A'}) {
                std::string bytes = filler;
                bytes[length - 1] = '\x1A';  // a later match must not win
                bytes[first] = wanted;
                const char* at = findEitherByte(bytes.data(), bytes.data() + length, '*', '\x1A');
                ASSERT_EQ(at, bytes.data() + first) << length << " " << first;
            }
        }
    }
}

}  // namespace
}  // namespace plovik
