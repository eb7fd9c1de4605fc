#include "tools/fields_out.h"

#include "platform/shift_jis_codec.h"

namespace plovik {
namespace {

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

void FieldsOut::valueRead(HeaderField field, std::string_view value, bool decidedMatch) {
    if (decidedMatch) {
        // The comparison ends at a NUL, and so does the value that matched.
        match_ = Match{field, std::string(value.substr(0, value.find('\0')))};
    }
}

std::string FieldsOut::line(const std::string& name) {
    std::string text = name + '\t';
    if (match_) {
        text.append(fieldCaption(match_->field)) += '\t';
        text += escaped(sjis::toUtf8(match_->value));
    } else {
        text += '\t';
    }
    match_.reset();
    return text;
}

}  // namespace plovik
