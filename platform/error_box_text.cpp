#include "platform/error_box_text.h"

#include "text/shift_jis.h"

namespace plovik {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Multi-byte UTF-8 ends in a byte above 0x7F, so only a final ASCII character can stop it.
    if (text.empty() || static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string errorBoxTitle(std::string_view executablePath) {
    std::string_view name = executablePath.substr(executablePath.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = sjis::asciiLower(title[i]);
    }
    return title;
}

}  // namespace plovik
