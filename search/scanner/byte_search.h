#pragma once

#include <cstring>

namespace plovik {

// The first byte in [from, to) that is `a` or `b`, or null. Data files are mostly passed over in
// search of a star or the end-of-file mark, so this is the scanner's innermost loop.
const char* findEitherByte(const char* from, const char* to, char a, char b);

// Two library searches, the second one stopping where the first found its byte.
inline const char* findEitherByteInTwoPasses(const char* from, const char* to, char a, char b) {
    const auto find = [](const char* begin, const char* end, char byte) {
        const auto size = static_cast<std::size_t>(end - begin);
        return static_cast<const char*>(std::memchr(begin, byte, size));
    };
    const char* hitA = find(from, to, a);
    const char* hitB = find(from, hitA != nullptr ? hitA : to, b);
    return hitB != nullptr ? hitB : hitA;
}

}  // namespace plovik
