#include "text/display_name.h"

#include "text/shift_jis_codec.h"
#include "text/utf8.h"

namespace plovik {

// A slash is never part of a Shift-JIS character, so a path splits into its names safely.
std::string displayName(std::string_view name) {
    std::string shown;
    while (true) {
        const std::size_t slash = name.find('/');
        const std::string_view piece = name.substr(0, slash);
        shown += isValidUtf8(piece) ? std::string(piece) : sjis::toUtf8(piece);
        if (slash == std::string_view::npos) {
            return shown;
        }
        shown += '/';
        name.remove_prefix(slash + 1);
    }
}

}  // namespace plovik
