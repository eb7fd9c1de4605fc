// Feeds arbitrary bytes to the settings reader: reading never fails, what is written reads back
// as written, and a saved file reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_document.h"
#include "settings/ini_number.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto number = plovik::parseIniInteger(text)) {
        check(plovik::parseIniInteger(std::to_string(*number)) == number);
    }

    plovik::IniDocument ini = plovik::IniDocument::parse(text);
    ini.readInteger("window", "height", 480);
    ini.readBool("TavoOp", "i", false);
    ini.readString("dir", "directry", "/");

    const std::string saved = ini.serialize();
    check(plovik::IniDocument::parse(saved).serialize() == saved);

    ini.writeInteger("window", "Height", -1);
    ini.writeString("dir", "directry", "/\x83\x41");
    ini.writeBool("TavoOp", "i", true);
    const plovik::IniDocument reread = plovik::IniDocument::parse(ini.serialize());
    check(reread.readInteger("WINDOW", "height", 0) == -1);
    check(reread.readString("Dir", "DIRECTRY", "") == "/\x83\x41");
    check(reread.readBool("tavoop", "I", false));
    return 0;
}
