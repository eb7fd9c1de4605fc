#pragma once

#include <string>
#include <string_view>

#include "platform/block_source.h"

namespace plovik::testing {

// Every byte that the source serves, block after block, until it serves an empty block.
inline std::string readAll(BlockSource& source) {
    std::string bytes;
    for (std::string_view block = source.nextBlock(); !block.empty(); block = source.nextBlock()) {
        bytes += block;
    }
    return bytes;
}

}  // namespace plovik::testing
