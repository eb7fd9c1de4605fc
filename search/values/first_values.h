#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/block_source.h"
#include "search/request/header_field.h"
#include "search/scanner/scan_listener.h"

namespace plovik {

// The first value of each header field of a file (of the text blocks, the first block), as a scan
// of every field reads them: what a list of results shows of a file. So they depend on the file
// alone, not on the fields a search enables, which change what the scan takes for a value. Each
// ends at its first NUL, as a comparison does, and is cut to kMaxFirstValue bytes.
class FirstValues {
  public:
    // Far more than a column shows.
    static constexpr std::size_t kMaxFirstValue = 256;

    // Empty for a field the file does not have.
    std::string_view of(HeaderField field) const;
    bool empty() const { return packed_.empty(); }

    // A later value of a field already held is not kept.
    void add(HeaderField field, std::string_view value);

    // As kept values are (see appendKeptValue): the form a list keeps them in.
    const std::string& packed() const { return packed_; }
    static FirstValues fromPacked(std::string packed);
    // The value of `field` in `packed`, read without a copy.
    static std::string_view valueIn(std::string_view packed, HeaderField field);

    bool operator==(const FirstValues&) const = default;

  private:
    std::string packed_;
    FieldSet held_;
};

// Collects the first values of a scan of every field.
class FirstValuesRecorder : public ScanListener {
  public:
    void valueRead(HeaderField field, std::string_view value, bool decidedMatch) override;
    FirstValues take();

  private:
    FirstValues values_;
};

// Reads the file's first values from `source`, to its end, or from the file's `bytes`.
FirstValues readFirstValues(BlockSource& source);
FirstValues readFirstValues(std::string_view bytes);

// The first values among the values kept from a scan of every field; empty when they are not
// well formed.
FirstValues firstValuesOfKept(std::string_view keptValues);

}  // namespace plovik
