#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "search/request/header_field.h"
#include "search/scanner/scan_listener.h"

namespace plovik {

// The value whose comparison decided a file's hit, and its field.
struct MatchedValue {
    HeaderField field;
    std::string value;  // Shift-JIS

    bool operator==(const MatchedValue&) const = default;
};

// Keeps the value that decided the hit of the file scanned last.
class MatchRecorder : public ScanListener {
  public:
    void valueRead(HeaderField field, std::string_view value, bool decidedMatch) override {
        if (decidedMatch) {
            // The comparison ends at a NUL, and so does the value that matched.
            match_ = MatchedValue{field, std::string(value.substr(0, value.find('\0')))};
        }
    }

    std::optional<MatchedValue> take() { return std::exchange(match_, std::nullopt); }

  private:
    std::optional<MatchedValue> match_;
};

}  // namespace plovik
