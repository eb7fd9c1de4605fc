#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plovik {

// A settings file held in memory: sections of key=value entries, on Shift-JIS bytes. Section
// and key names match without regard to letter case. Reading and writing keep everything the
// program does not know, so a save loses only comments, blank lines and lines before the first
// section.
class IniDocument {
  public:
    IniDocument() = default;

    // Lines end at CR, LF or CR LF, and the text at its first NUL. Each line is trimmed of bytes
    // up to 0x20; empty lines, lines starting with ';' and lines before the first section are
    // dropped. A repeated section continues the earlier one.
    static IniDocument parse(std::string_view text);

    // Each reader gives `fallback` when the key is missing; an integer or boolean also when the
    // value is not a number. When a key occurs twice in a section the later one counts.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    bool hasEntry(std::string_view section, std::string_view key) const {
        return findValue(section, key) != nullptr;
    }

    // An existing entry is replaced in place, taking the key spelling given here; a new key goes
    // at the end of its section, a new section at the end of the document. The file's lines
    // cannot hold a CR, LF or NUL, so a value holding one is not written: the entry keeps what it
    // had, rather than spilling lines of its own into the file.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Every line ends with CR LF, and every section with an empty line.
    std::string serialize() const;

  private:
    // An entry key=value, or a line without '=' kept whole in `key`.
    struct Line {
        bool isEntry = false;
        std::string key;
        std::string value;
    };
    // Names are looked up by their folded form, so that a file of many sections or keys loads
    // in time proportional to its size.
    using NameIndex = std::unordered_map<std::string, std::size_t>;
    struct Section {
        std::string name;
        std::vector<Line> lines;
        NameIndex lastEntry;  // the position in `lines` of the last entry of each key

        void append(Line line);
    };

    static Line lineOfSection(std::string_view line);
    static std::optional<std::size_t> lastEntryIndex(const Section& section, std::string_view key);
    std::optional<std::size_t> sectionIndex(std::string_view name) const;
    Section& sectionForWriting(std::string_view name);
    const std::string* findValue(std::string_view section, std::string_view key) const;

    std::vector<Section> sections_;
    NameIndex sectionIndex_;
};

}  // namespace plovik
