#include "platform/name_order.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "text/shift_jis.h"

namespace plovik {
namespace {

// The names lowered, one after the other in one buffer: one allocation for a whole folder.
class LoweredNames {
  public:
    template <typename Name>
    explicit LoweredNames(const std::vector<Name>& names) {
        starts_.reserve(names.size() + 1);
        std::size_t total = 0;
        for (const Name& name : names) {
            total += name.size();
        }
        buffer_.reserve(total);
        std::string lowered;
        for (const Name& name : names) {
            starts_.push_back(buffer_.size());
            lowered.assign(name);
            sjis::toLowerInPlace(lowered);
            buffer_ += lowered;
        }
        starts_.push_back(buffer_.size());
    }

    std::string_view operator[](std::size_t place) const {
        return std::string_view(buffer_).substr(starts_[place],
                                                starts_[place + 1] - starts_[place]);
    }

  private:
    std::string buffer_;
    std::vector<std::size_t> starts_;  // and the end of the last
};

// Bytes `from` to `from` + 7 of `key` as a number that orders as they do, bytes past its end as
// zeros: the first of these numbers that differ between two keys orders the keys.
std::uint64_t packedBytes(std::string_view key, std::size_t from) {
    std::uint64_t packed = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        packed = packed << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
    }
    return packed;
}

// A name's place with the first 16 bytes of its key packed: names in a folder often share a long
// prefix ("tune000123.tav"), and most comparisons are settled by these without reading the keys.
struct SortEntry {
    std::uint64_t head;
    std::uint64_t tail;
    std::uint32_t place;
};

// Moving a name costs more than comparing two places, so only the places move while sorting.
template <typename Name>
void sortByLoweredKeys(std::vector<Name>& names) {
    const LoweredNames keys(names);
    std::vector<SortEntry> entries;
    entries.reserve(names.size());
    for (std::uint32_t place = 0; place < names.size(); ++place) {
        entries.push_back({packedBytes(keys[place], 0), packedBytes(keys[place], 8), place});
    }
    // Equal packed bytes may still be keys that differ later, or in a NUL against an end.
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& left, const SortEntry& right) {
        if (left.head != right.head) {
            return left.head < right.head;
        }
        if (left.tail != right.tail) {
            return left.tail < right.tail;
        }
        const int byKey = keys[left.place].compare(keys[right.place]);
        return byKey != 0 ? byKey < 0 : names[left.place] < names[right.place];
    });
    std::vector<Name> sorted;
    sorted.reserve(names.size());
    for (const SortEntry& entry : entries) {
        sorted.push_back(std::move(names[entry.place]));
    }
    names = std::move(sorted);
}

}  // namespace

void sortNamesIgnoringCase(std::vector<std::string>& names) {
    sortByLoweredKeys(names);
}

void sortNamesIgnoringCase(std::vector<std::string_view>& names) {
    sortByLoweredKeys(names);
}

bool precedesIgnoringCase(std::string_view first, std::string_view second) {
    const int byKey = sjis::toLower(first).compare(sjis::toLower(second));
    return byKey != 0 ? byKey < 0 : first < second;
}

}  // namespace plovik
