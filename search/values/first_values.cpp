/*
 * Holds a file's first header values as one string of kept-value records, plus a bitset of the
 * fields it holds. FirstValuesRecorder feeds add during a scan of every field, and fromPacked or
 * firstValuesOfKept rebuild one from stored bytes.
 */
#include "search/values/first_values.h"

#include <utility>

#include "search/scanner/header_scanner.h"
#include "search/values/kept_values.h"
#include "text/shift_jis.h"

namespace plovik {

std::string_view FirstValues::of(HeaderField field) const {
    return held_[fieldIndex(field)] ? valueIn(packed_, field) : std::string_view();
}

std::string_view FirstValues::valueIn(std::string_view packed, HeaderField field) {
    std::string_view values = packed;
    HeaderField held{};
    std::string_view value;
    // The first record of the field is returned; a malformed record ends the walk with an empty
    // value.
    while (takeKeptValue(values, held, value)) {
        if (held == field) {
            return value;
        }
    }
    return {};
}

void FirstValues::add(HeaderField field, std::string_view value) {
    if (held_[fieldIndex(field)]) {
        return;
    }
    // The field counts as held even if its value ends up empty, so no later value can fill it.
    held_.set(fieldIndex(field));
    value = value.substr(0, value.find('\0'));
    if (value.size() > kMaxFirstValue) {
        // The cut falls at the offset sjis::charStartAtOrBefore gives for kMaxFirstValue.
        value = value.substr(0, sjis::charStartAtOrBefore(value, kMaxFirstValue));
    }
    appendKeptValue(packed_, field, value);
}

FirstValues FirstValues::fromPacked(std::string packed) {
    FirstValues values;
    std::string_view rest = packed;
    HeaderField field{};
    std::string_view value;
    while (takeKeptValue(rest, field, value)) {
        values.held_.set(fieldIndex(field));
    }
    // Leftover bytes mean a record did not parse, and the whole packed form is refused rather than
    // kept in part.
    if (!rest.empty()) {
        return {};
    }
    values.packed_ = std::move(packed);
    return values;
}

void FirstValuesRecorder::valueRead(HeaderField field, std::string_view value,
                                    bool /*decidedMatch*/) {
    values_.add(field, value);
}

FirstValues FirstValuesRecorder::take() {
    return std::exchange(values_, FirstValues());
}

// A key that matches nothing: the scan only reads.
FirstValues readFirstValues(BlockSource& source) {
    FirstValuesRecorder recorder;
    HeaderScanner scanner;
    scanner.setListener(&recorder);
    scanner.scan(source, std::nullopt, FieldSet().set());
    return recorder.take();
}

FirstValues readFirstValues(std::string_view bytes) {
    class Bytes : public BlockSource {
      public:
        explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
        // The first call gives the whole input as one block and leaves the source exhausted.
        std::string_view nextBlock() override { return std::exchange(bytes_, {}); }
        bool exhausted() const override { return bytes_.empty(); }

      private:
        std::string_view bytes_;
    };
    Bytes source(bytes);
    return readFirstValues(source);
}

FirstValues firstValuesOfKept(std::string_view keptValues) {
    FirstValues values;
    HeaderField field{};
    std::string_view value;
    while (!keptValues.empty()) {
        if (!takeKeptValue(keptValues, field, value)) {
            return {};
        }
        // Going through add keeps only the first value of each field, cut at NUL and capped,
        // however often the kept values repeat a field.
        values.add(field, value);
    }
    return values;
}

}  // namespace plovik
