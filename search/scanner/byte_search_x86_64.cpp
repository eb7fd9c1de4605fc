#include <immintrin.h>

#include <cstdint>

#include "search/scanner/byte_search.h"

namespace plovik {
namespace {

// A bit for each of the 32 bytes at `at` that is `a` or `b`.
__attribute__((target("avx2"))) inline std::uint32_t matchMask(const char* at, __m256i a,
                                                               __m256i b) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i found = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, a), _mm256_cmpeq_epi8(bytes, b));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}

// True when one of the 128 bytes at `at` is `a` or `b`: one test for four vectors.
__attribute__((target("avx2"))) inline bool anyIn128(const char* at, __m256i a, __m256i b) {
    __m256i found = _mm256_setzero_si256();
    for (int offset = 0; offset < 128; offset += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + offset));
        found = _mm256_or_si256(
            found, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, a), _mm256_cmpeq_epi8(bytes, b)));
    }
    return _mm256_testz_si256(found, found) == 0;
}

// One pass over the bytes, comparing each with both bytes at once: long stretches 128 at a time
// until one holds a wanted byte, then 64 at a time to say where. The searches between a header
// word and its quote are mostly a few bytes long: a tail shorter than a vector is looked at byte
// by byte, which costs less than two library calls.
__attribute__((target("avx2"))) const char* findEitherByteAvx2(const char* from, const char* to,
                                                               char a, char b) {
    const __m256i wantA = _mm256_set1_epi8(a);
    const __m256i wantB = _mm256_set1_epi8(b);
    while (to - from >= 128 && !anyIn128(from, wantA, wantB)) {
        from += 128;
    }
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
