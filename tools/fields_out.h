#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/scan_listener.h"

namespace plovik {

// The lines of --fields-out: each hit's name, a tab, the name of the field whose value matched, a
// tab and that value in UTF-8. A backslash, tab, line feed or carriage return in the value is
// written as \\, \t, \n or \r, so that every hit stays one line. A hit listed without reading its
// file (an empty key) has both left empty.
class FieldsOut : public ScanListener {
  public:
    void valueRead(HeaderField field, std::string_view value, bool decidedMatch) override;

    // The line for the hit `name`, which the last file's match decided.
    std::string line(const std::string& name);

  private:
    struct Match {
        HeaderField field;
        std::string value;
    };
    std::optional<Match> match_;
};

}  // namespace plovik
