#include <immintrin.h>

#include <cstdint>

#include "search/byte_search.h"

namespace plovik {
namespace {

// A bit for each of the 32 bytes at `at` that is `a` or `b`.
__attribute__((target("avx2"))) inline std::uint32_t matchMask(const char* at, __m256i a,
                                                               __m256i b) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i found = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, a), _mm256_cmpeq_epi8(bytes, b));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

// One pass over the bytes, 64 at a time, comparing each with both bytes at once. The searches
// between a header word and its quote are mostly a few bytes long: a tail shorter than a vector
// is looked at byte by byte, which costs less than two library calls.
__attribute__((target("avx2"))) const char* findEitherByteAvx2(const char* from, const char* to,
                                                               char a, char b) {
    const __m256i wantA = _mm256_set1_epi8(a);
    const __m256i wantB = _mm256_set1_epi8(b);
    for (; to - from >= 64; from += 64) {
        const std::uint64_t found =
            matchMask(from, wantA, wantB) | std::uint64_t{matchMask(from + 32, wantA, wantB)} << 32;
        if (found != 0) {
            return from + __builtin_ctzll(found);
        }
    }
    if (to - from >= 32) {
        if (const std::uint32_t found = matchMask(from, wantA, wantB)) {
            return from + __builtin_ctz(found);
        }
        from += 32;
    }
    for (; from != to; ++from) {
        if (*from == a || *from == b) {
            return from;
        }
    }
    return nullptr;
}

using Finder = const char* (*)(const char*, const char*, char, char);

Finder finderForThisProcessor() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? findEitherByteAvx2 : findEitherByteInTwoPasses;
}

}  // namespace

const char* findEitherByte(const char* from, const char* to, char a, char b) {
    static const Finder finder = finderForThisProcessor();
    return finder(from, to, a, b);
}

}  // namespace plovik
