#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <string>

namespace plovik {
namespace {

using namespace std::string_literals;

// A hand-written file with every reading rule in it. "\x82\x60" is a full-width capital A and
// "\x82\x81" its small letter; "\x83\x41" is no letter, though its second byte is a capital A.
const std::string kHandWritten =
    "stray=before any section\r\n"
    "[Window]\r\n"
    "; a comment\r\n"
    "HEIGHT=0x2D0\r\n"
    "\tWidth = $2D0 \r\n"
    "top=abc\r\n"
    "left=99999999999\r\n"
    "\r\n"
    "[ dir ]\n"
    "directry=\n"
    "key=first\r"
    "KEY=second\n"
    "just a line\n"
    "sum=a=b\n"
    "[\x83\x41]\r\n"
    "\x82\x60=\x83\x41\r\n"
    "[options]\r\n"
    "on=-1\r\n"
    "off=0\r\n"
    "word=yes\r\n"
    "[cut]\r\n"
    "before=nul\0"
    "after=nul\r\n"s;

TEST(IniDocument, ReadsHandWrittenText) {
    const IniDocument ini = IniDocument::parse(kHandWritten);
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } strings[] = {
        {"window", "height", "0x2D0"},         // names in other letter cases
        {"WINDOW", "width", "$2D0"},           // blanks around key and value
        {"dir", "directry", ""},               // an empty value
        {"dir", "key", "second"},              // the later of two equal keys; CR and LF line ends
        {"dir", "just a line", "none"},        // a line without '=' is no key
        {"dir", "sum", "a=b"},                 // split at the first '='
        {"\x83\x41", "\x82\x81", "\x83\x41"},  // full-width capitals too
        {"\x83\x61", "\x82\x81", "none"},      // but never a second byte
        {"cut", "before", "nul"},
        {"cut", "after", "none"},  // a NUL ends the text
        {"", "stray", "none"},     // lines before the first section are dropped
        {"window", "; a comment", "none"},
        {"missing", "key", "none"},
    };
    for (const auto& c : strings) {
        EXPECT_EQ(ini.readString(c.section, c.key, "none"), c.expected)
            << c.section << ' ' << c.key;
    }

    const struct {
        const char* section;
        const char* key;
        std::int32_t expected;
    } integers[] = {
        {"window", "height", 720}, {"window", "width", 720}, {"window", "top", -7},
        {"window", "left", -7},    {"dir", "directry", -7},  {"window", "missing", -7},
    };
    for (const auto& c : integers) {
        EXPECT_EQ(ini.readInteger(c.section, c.key, -7), c.expected) << c.section << ' ' << c.key;
    }

    EXPECT_TRUE(ini.readBool("options", "on", false));
    EXPECT_FALSE(ini.readBool("options", "off", true));
    EXPECT_TRUE(ini.readBool("options", "word", true));
    EXPECT_FALSE(ini.readBool("options", "word", false));
    EXPECT_FALSE(ini.readBool("options", "missing", false));
}

TEST(IniDocument, WritesInPlaceAndAppendsWhatIsNew) {
    IniDocument ini = IniDocument::parse(
        "; lost at the next save\r\n"
        "[WINDOW]\r\n"
        "height=1\r\n"
        "\r\n"
        "kept line\r\n"
        "[other]\r\n"
        "unknown = stays\r\n"
        "\r\n"
        "\r\n"
        "[window]\r\n"    // continues [WINDOW]
        "HEIGHT=2\r\n");  // the later height, so the one updated
    ini.writeInteger("window", "Height", -480);
    ini.writeInteger("window", "Width", 696);
    ini.writeString("new", "path", "/home/\x83\x41");
    ini.writeBool("new", "on", true);
    ini.writeBool("new", "off", false);
    ini.writeString("Other", "unknown", "");

    EXPECT_EQ(ini.serialize(),
              "[WINDOW]\r\n"
              "height=1\r\n"
              "kept line\r\n"
              "Height=-480\r\n"
              "Width=696\r\n"
              "\r\n"
              "[other]\r\n"
              "unknown=\r\n"
              "\r\n"
              "[new]\r\n"
              "path=/home/\x83\x41\r\n"
              "on=1\r\n"
              "off=0\r\n"
              "\r\n");
}

// A value with a line break would become lines of its own, such as a [window] section of its
// choosing, at the next start: the entry keeps its value, and a new key is not written at all.
TEST(IniDocument, AValueThatCannotStandOnOneLineIsNotWritten) {
    for (const std::string& breaking :
         {"x\r\n[window]\r\nHeight=123"s, "x\ny"s, "x\ry"s, "x\0y"s}) {
        IniDocument ini = IniDocument::parse("[dir]\r\ndirectry=/old\r\n");
        ini.writeString("dir", "directry", breaking);
        ini.writeString("dir", "drive", breaking);
        ini.writeString("window", "Height", breaking);
        ini.writeString("dir", "other", "kept");
        EXPECT_EQ(ini.serialize(), "[dir]\r\ndirectry=/old\r\nother=kept\r\n\r\n");
    }
}

TEST(IniDocument, SerializedTextReadsBackToTheSameBytes) {
    const std::string once = IniDocument::parse(kHandWritten).serialize();
    EXPECT_EQ(IniDocument::parse(once).serialize(), once);
    EXPECT_EQ(IniDocument::parse("").serialize(), "");
    EXPECT_EQ(IniDocument::parse("[empty]").serialize(), "[empty]\r\n\r\n");
}

}  // namespace
}  // namespace plovik
