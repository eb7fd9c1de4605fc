/*
 * Hashes a name with XXH3; the index is sorted by this value.
 */
#include "search/library/library_layout.h"

#include <xxhash.h>

namespace plovik::library_layout {

std::uint64_t hashOf(std::string_view name) {
    return XXH3_64bits(name.data(), name.size());
}

}  // namespace plovik::library_layout
