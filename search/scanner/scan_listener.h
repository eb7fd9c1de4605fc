#pragma once

#include <string_view>

#include "search/request/header_field.h"

namespace plovik {

// Told by the header scanner of each value a field reader has read, for a caller that shows a
// file's fields or why it matched. Told once per value, never per byte.
class ScanListener {
  public:
    virtual ~ScanListener() = default;

    // `value` is the value as compared (Shift-JIS, valid during the call only); `decidedMatch`
    // when this comparison was the file's first hit.
    virtual void valueRead(HeaderField field, std::string_view value, bool decidedMatch) = 0;
};

}  // namespace plovik
