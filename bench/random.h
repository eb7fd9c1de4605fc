/*
 * Splitmix64: next adds a fixed odd constant to the state and mixes it; below and pick reduce the
 * output by modulo.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace plovik::bench {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

    template <typename Container>
    auto pick(const Container& choices) {
        // Returns the chosen element by value.
        return choices[below(choices.size())];
    }

  private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace plovik::bench
