/*
 * Packs header values as records of one field byte, a length in 7-bit groups and the value's
 * bytes. KeptValuesRecorder appends them as a scan reads them, and judgeKeptValues and
 * replayKeptValues walk them again with takeKeptValue, so a key is judged without rereading the
 * file.
 */
#include "search/values/kept_values.h"

#include <cstdint>

#include "search/scanner/value_comparison.h"

namespace plovik {
namespace {

constexpr unsigned kLengthBitsPerByte = 7;
constexpr unsigned char kMoreLengthBytes = 0x80;

// Low seven bits come first, with the high bit set on every byte but the last: 300 gives 0xAC then
// 0x02.
void appendLength(std::string& out, std::size_t length) {
    while (length >= kMoreLengthBytes) {
        out += static_cast<char>(kMoreLengthBytes | (length & (kMoreLengthBytes - 1)));
        length >>= kLengthBitsPerByte;
    }
    out += static_cast<char>(length);
}

}  // namespace

void appendKeptValue(std::string& values, HeaderField field, std::string_view value) {
    values += static_cast<char>(field);
    appendLength(values, value.size());
    values.append(value);
}

bool takeKeptValue(std::string_view& values, HeaderField& field, std::string_view& value) {
    // A first byte of kHeaderFieldCount or more is not a field.
    if (values.empty() || static_cast<unsigned char>(values.front()) >= kHeaderFieldCount) {
        return false;
    }
    field = static_cast<HeaderField>(values.front());
    std::uint64_t length = 0;
    std::size_t at = 1;
    for (unsigned shift = 0;; shift += kLengthBitsPerByte) {
        // The shift stays at most 56, so at most nine length bytes are read and no group is
        // shifted past 64 bits; input that ends mid-length fails.
        if (at == values.size() || shift > 8 * sizeof(length) - kLengthBitsPerByte) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(values[at++]);
        length |= static_cast<std::uint64_t>(byte & (kMoreLengthBytes - 1)) << shift;
        if ((byte & kMoreLengthBytes) == 0) {
            break;
        }
    }
    // A length beyond the bytes left fails. On any failure `values` is left as it was, though
    // `field` may already be set.
    if (length > values.size() - at) {
        return false;
    }
    value = values.substr(at, length);
    values.remove_prefix(at + length);
    return true;
}

void KeptValuesRecorder::valueRead(HeaderField field, std::string_view value, bool decidedMatch) {
    appendKeptValue(values_, field, value);
    if (next_ != nullptr) {
        next_->valueRead(field, value, decidedMatch);
    }
}

// Every value is a stretch of the kept bytes, so bytes without the key's footprint hold no value
// that matches: most files are told so in one pass.
std::optional<KeptVerdict> judgeKeptValues(std::string_view values, const KeyFootprint& footprint,
                                           bool recordMatch, std::string& lowered) {
    // Bytes without the footprint are told no hit before any record is read, so malformed bytes
    // can also come out here as a miss.
    if (!footprint.mayOccurIn(values)) {
        return KeptVerdict{};
    }
    HeaderField field{};
    std::string_view value;
    while (!values.empty()) {
        if (!takeKeptValue(values, field, value)) {
            return std::nullopt;
        }
        if (valueContainsKey(value, footprint.loweredKey(), lowered)) {
            KeptVerdict verdict{.hit = true, .match = std::nullopt};
            if (recordMatch) {
                // The recorded value is cut at its first NUL, like the value MatchRecorder keeps.
                verdict.match = MatchedValue{field, std::string(value.substr(0, value.find('\0')))};
            }
            return verdict;
        }
    }
    return KeptVerdict{};
}

bool replayKeptValues(std::string_view values, const KeyFootprint& footprint,
                      ScanListener& listener) {
    std::string lowered;
    bool decided = false;
    HeaderField field{};
    std::string_view value;
    while (!values.empty()) {
        if (!takeKeptValue(values, field, value)) {
            return false;
        }
        // Once one value has decided, later values are not compared at all.
        const bool decides = !decided && valueContainsKey(value, footprint.loweredKey(), lowered);
        decided = decided || decides;
        listener.valueRead(field, value, decides);
    }
    return true;
}

}  // namespace plovik
