// Feeds arbitrary bytes to the settings reader: reading never fails, what is written reads back
// as written, a saved file reads back to the same bytes, and a value that cannot stand on one line
// never reaches the file, when written to the document or saved through a real file.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "settings/app_settings.h"
#include "settings/ini_document.h"
#include "settings/ini_number.h"
#include "support/temp_folder.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// How a value reads back: the file's rules trim bytes up to 0x20 from both ends.
std::string_view trimmed(std::string_view value) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!value.empty() && blank(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && blank(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

bool fitsOnALine(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void checkDocument(std::string_view text) {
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
}

// The input is the settings file, and its first bytes the folder that is saved into it.
void checkSavedFile(std::string_view text) {
    static const plovik::testing::TempFolder folder;
    const std::string path = folder.pathOf("Plovik.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    const auto before = plovik::loadMainSettings(path);
    check(before.has_value());
    plovik::AllSettings settings;
    settings.bounds = {-5, 7, 100, 200};
    settings.folder = std::string(text.substr(0, 24));
    check(plovik::saveAllSettings(path, settings).has_value());

    const auto after = plovik::loadMainSettings(path);
    check(after.has_value());
    const plovik::MainSettings& read = *after;
    check(read.bounds.left == -5 && read.bounds.top == 7 && read.bounds.width == 100 &&
          read.bounds.height == 200);
    check(read.folder ==
          (fitsOnALine(settings.folder) ? trimmed(settings.folder) : before->folder));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto number = plovik::parseIniInteger(text)) {
        check(plovik::parseIniInteger(std::to_string(*number)) == number);
    }
    checkDocument(text);
    checkSavedFile(text);
    return 0;
}
