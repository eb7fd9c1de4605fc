#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {

// The keys of the last runs, most recent first, in Shift-JIS as the search box gives them.
class RecentKeys {
  public:
    static constexpr std::size_t kMaxKeys = 20;

    RecentKeys() = default;
    // `keys` most recent first, as a settings file holds them; a repeat counts where it comes
    // first, the empty key not at all, and only the first kMaxKeys are kept.
    explicit RecentKeys(const std::vector<std::string>& keys);

    // Puts `key` at the top, moving it there when it is already in the list; the oldest goes when
    // the list is full. The empty key is no search of anything, and is not kept.
    void add(const std::string& key);
    void clear() { keys_.clear(); }

    const std::vector<std::string>& keys() const { return keys_; }
    // The keys that begin with `typed`, letters folded as the scanner folds them, in list order.
    std::vector<std::string> startingWith(std::string_view typed) const;

  private:
    std::vector<std::string> keys_;
};

}  // namespace plovik
