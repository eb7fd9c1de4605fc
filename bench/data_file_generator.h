#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plovik::bench {

// A data file of `size` bytes that depends on `seed` alone: Shift-JIS headers in the spellings
// found in the wild, then music data lines with an occasional star.
std::string generateDataFile(std::uint64_t seed, std::size_t size);

// The benchmark corpus's file number `index`: 2 to 200 KB, its size drawn from the index.
std::string generateCorpusFile(std::size_t index);

}  // namespace plovik::bench
