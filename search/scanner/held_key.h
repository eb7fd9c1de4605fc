#pragma once

#include <optional>
#include <string>

#include "search/scanner/key_footprint.h"

namespace plovik {

// The footprint of the key last asked for, made again only when another key comes: a run judges
// many files with one key. A key that Shift-JIS cannot hold has the empty footprint, which matches
// nothing.
class HeldKey {
  public:
    const KeyFootprint& footprintOf(const std::optional<std::string>& key) {
        if (key != key_) {
            key_ = key;
            footprint_ = key ? KeyFootprint(*key) : KeyFootprint();
        }
        return footprint_;
    }

  private:
    std::optional<std::string> key_;
    KeyFootprint footprint_;
};

}  // namespace plovik
