/*
 * Turns a hit's first header values into tab-led UTF-8 columns for the command-line output.
 */
#include "tools/columns_out.h"

#include <algorithm>

#include "search/values/first_values.h"
#include "text/shift_jis_codec.h"

namespace plovik {

std::string columnsOut(const FirstValues& values, const std::vector<HeaderField>& columns) {
    std::string out;
    for (const HeaderField field : columns) {
        // Bytes that are not valid Shift-JIS become U+FFFD rather than failing the line. Each
        // column starts with its tab, so an empty value still keeps its place.
        std::string value = sjis::toUtf8(values.of(field));
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
            ' ');
        out += '\t';
        out += value;
    }
    return out;
}

}  // namespace plovik
