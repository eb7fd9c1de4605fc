#include "search/scanner/value_comparison.h"

#include "search/scanner/byte_search.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

// False when no character of `value` can lower to one that begins with `first`, the first byte
// of a lowered key: lowering keeps every lead byte and makes a single byte `first` only of
// itself or of its capital. Most values fail this test, and are never lowered.
bool mayStartMatch(std::string_view value, char first) {
    const char capital =
        first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    return findEitherByte(value.data(), value.data() + value.size(), first, capital) != nullptr;
}

}  // namespace

bool valueContainsKey(std::string_view value, const std::string& loweredKey, std::string& lowered) {
    if (loweredKey.empty() || value.size() < loweredKey.size() ||
        !mayStartMatch(value, loweredKey.front())) {
        return false;
    }
    lowered.assign(value);
    sjis::toLowerInPlace(lowered);
    return sjis::containsAtCharBoundary(lowered, loweredKey);
}

}  // namespace plovik
