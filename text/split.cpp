/*
 * Splits text at any of the separator bytes and keeps only the non-empty pieces. Each piece is a
 * view into the caller's text, which must outlive them.
 */
#include "text/split.h"

#include <algorithm>

namespace plovik {

std::vector<std::string_view> splitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        // A missing separator gives npos, which is clamped to the size. For example, "a,,b" split
        // at "," gives "a" and "b", and the empty piece between the commas is dropped.
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace plovik
