#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/request/header_field.h"
#include "search/scanner/key_footprint.h"
#include "search/scanner/scan_listener.h"
#include "search/values/matched_value.h"

namespace plovik {

// Keeps the values a scan compared, in its order, so that the file can be judged again without
// reading it: for a file and its enabled fields they do not depend on the key. Each is appended
// to the values of the entry being made as its field, its length (LEB128) and its bytes. Tells
// `next` of each value too.
class KeptValuesRecorder : public ScanListener {
  public:
    KeptValuesRecorder(std::string& values, ScanListener* next) : values_(values), next_(next) {}

    void valueRead(HeaderField field, std::string_view value, bool decidedMatch) override;

  private:
    std::string& values_;
    ScanListener* next_;
};

// Kept values are one after the other, each its field, its length (LEB128) and its bytes.
void appendKeptValue(std::string& values, HeaderField field, std::string_view value);
// Reads one kept value off the front of `values`; false when what is left is not one.
bool takeKeptValue(std::string_view& values, HeaderField& field, std::string_view& value);

// What kept values say to a key.
struct KeptVerdict {
    bool hit = false;
    std::optional<MatchedValue> match;  // the first value that holds the key, with `recordMatch`
};

// Judges kept values as the scan judged them when it read them; empty when they are not well
// formed. `lowered` is a buffer kept from one file to the next.
std::optional<KeptVerdict> judgeKeptValues(std::string_view values, const KeyFootprint& footprint,
                                           bool recordMatch, std::string& lowered);

// Tells `listener` of each kept value as the scan that kept them told it, the first that holds the
// key marked as the one that decided; false when they are not well formed, and `listener` may then
// have been told of some.
bool replayKeptValues(std::string_view values, const KeyFootprint& footprint,
                      ScanListener& listener);

}  // namespace plovik
