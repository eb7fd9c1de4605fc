/*
 * Writes one tab-separated line for a name: the matched field's caption and escaped UTF-8 value,
 * or two empty fields when nothing matched.
 */
#include "tools/fields_out.h"

#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

// Doubling the backslash lets a reader tell an escaped tab from a backslash followed by "t". For
// example, a<TAB>b\c becomes a\tb\\c.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string fieldsOutLine(const std::string& name, const std::optional<MatchedValue>& match) {
    std::string text = name + '\t';
    if (match) {
        // append returns the string itself, so the tab lands after the caption.
        text.append(fieldCaption(match->field)) += '\t';
        text += escaped(sjis::toUtf8(match->value));
    } else {
        // Without a match the line still has three columns: the name, then two empty fields.
        text += '\t';
    }
    return text;
}

}  // namespace plovik
