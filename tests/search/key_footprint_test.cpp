#include "search/scanner/key_footprint.h"

#include <gtest/gtest.h>

#include <string>

namespace plovik {
namespace {

using namespace std::string_literals;

// The footprint may say yes where the scanner later says no (a place inside a character, a
// stretch that is no value); it must never say no where a value could match.
struct Case {
    const char* name;
    std::string key;
    std::string bytes;
    bool may;
};

const Case kCases[] = {
    {"as written", "key", "o4 key cde", true},
    {"capitals in the file", "key", "MY KEY", true},
    {"capitals in the key", "KEY", "my key", true},
    {"mixed case on both sides", "kEy", "KeY", true},
    {"at the very start and end", "ab", "ab", true},
    {"after near misses", "keyz", "key keY kez KEYZ", true},
    {"absent", "key", "o4 cdefgab [ceg] k e y", false},
    {"only part of it", "keys", "a key", false},
    {"longer than the bytes", "keys", "key", false},
    {"full-width capital in the file", "\x82\x81", "\x82\x60", true},
    {"full-width capital in the key", "\x82\x60", "\x82\x81", true},
    {"Cyrillic capital whose small letter has an ASCII second byte", "\x84\x70", "\x84\x40", true},
    {"a full-width letter is not its ASCII letter", "a", "\x82\x60\x82\x81", false},
    {"a second byte is not folded", "\x83z", "\x83Z", false},
    {"a place inside a character may match", "^", "\x83\x5E", true},
    {"a key cut by a lead byte", "x\x83", "x\x83\x5E", true},
    {"key ends at its NUL", "b\0zz"s, "abc", true},
    {"key that begins with NUL", "\0b"s, "abc", false},
    {"empty key", "", "abc", false},
    {"Japanese key", "\x8B\xC8\x96\xBC", "*\x8B\xC8\x96\xBC \"x\"", true},
    {"Japanese key absent", "\x8B\xC8\x96\xBC", "*\x8B\xC8\x96\xBD \"x\"", false},
};

TEST(KeyFootprint, NeverRulesOutAPlaceWhereTheLoweredKeyCouldBe) {
    for (const Case& c : kCases) {
        EXPECT_EQ(KeyFootprint(c.key).mayOccurIn(c.bytes), c.may) << c.name;
    }
}

// The byte looked for first is the rarest of the key, wherever it stands in it; the key must be
// found around that byte at every place, up to both ends of the bytes, among near misses.
TEST(KeyFootprint, FindsTheKeyAroundItsRarestByteAtEveryPlace) {
    for (const std::string key : {"zcde", "cdze", "cdez"}) {
        std::string capitals = key;
        for (char& c : capitals) {
            c = static_cast<char>(c - 'a' + 'A');
        }
        for (std::size_t at = 0; at + key.size() <= 40; ++at) {
            std::string bytes(40, 'c');
            bytes.replace(at, key.size(), capitals);
            EXPECT_TRUE(KeyFootprint(key).mayOccurIn(bytes)) << key << " at " << at;
            bytes[at + key.find('z')] = 'y';
            EXPECT_FALSE(KeyFootprint(key).mayOccurIn(bytes)) << key << " at " << at;
        }
    }
}

}  // namespace
}  // namespace plovik
