#include "settings/recent_keys.h"

#include <algorithm>

#include "text/shift_jis.h"

namespace plovik {

RecentKeys::RecentKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (!key.empty() && keys_.size() < kMaxKeys &&
            std::ranges::find(keys_, key) == keys_.end()) {
            keys_.push_back(key);
        }
    }
}

void RecentKeys::add(const std::string& key) {
    if (key.empty()) {
        return;
    }
    std::erase(keys_, key);
    keys_.insert(keys_.begin(), key);
    if (keys_.size() > kMaxKeys) {
        keys_.pop_back();
    }
}

// Lowering keeps every character's length, so a lowered prefix of whole characters is the
// lowered key's prefix exactly when the key begins with those characters, folded.
std::vector<std::string> RecentKeys::startingWith(std::string_view typed) const {
    const std::string loweredTyped = sjis::toLower(typed);
    std::vector<std::string> found;
    std::copy_if(
        keys_.begin(), keys_.end(), std::back_inserter(found),
        [&](const std::string& key) { return sjis::toLower(key).starts_with(loweredTyped); });
    return found;
}

}  // namespace plovik
