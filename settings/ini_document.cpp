/*
 * Parses settings text into sections of lines. Each section keeps the index of the last entry of
 * every folded key, and the document keeps the index of every folded section name. Reads and
 * writes look names up in these maps, and serialize rebuilds the text from the lines kept.
 */
#include "settings/ini_document.h"

#include <string>
#include <utility>

#include "settings/ini_number.h"
#include "text/shift_jis.h"

namespace plovik {
namespace {

bool isBlank(char c) {
    // Space and every control byte count as blank.
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The form under which a section or key name is matched.
std::string foldedName(std::string_view name) {
    // Folding goes through sjis::toLower, so names that differ only by that mapping are one name.
    return sjis::toLower(name);
}

bool fitsOnALine(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool isSectionLine(std::string_view line) {
    // "[]" is a section line too, naming a section with an empty name.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Splits `text` into its lines at CR, LF or CR LF.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // "a\r\nb" gives "a" and "b", and "a\n\nb" gives an empty middle line. A final line end
        // adds no empty line, as the loop stops once the text is empty.
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        // With fewer than two bytes left the compare just fails, so a CR at the very end ends its
        // line alone.
        const bool crLf = text.compare(end, 2, "\r\n") == 0;
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument document;
    Section* current = nullptr;
    // Text after the first NUL is never split into lines.
    for (const std::string_view rawLine : splitLines(text.substr(0, text.find('\0')))) {
        const std::string_view line = trim(rawLine);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (isSectionLine(line)) {
            // `current` points into sections_ and is reset at each section line, the only place
            // sections_ can grow during the parse.
            current = &document.sectionForWriting(trim(line.substr(1, line.size() - 2)));
        } else if (current != nullptr) {
            // Lines before the first section have no section and are dropped.
            current->append(lineOfSection(line));
        }
    }
    return document;
}

IniDocument::Line IniDocument::lineOfSection(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {false, std::string(line), {}};
    }
    // The line splits at its first '=', so a value can hold further '='; key and value are each
    // trimmed.
    return {true, std::string(trim(line.substr(0, equals))),
            std::string(trim(line.substr(equals + 1)))};
}

void IniDocument::Section::append(Line line) {
    if (line.isEntry) {
        // A later entry of the same key overwrites the index, so reads see the later one. The
        // earlier line stays in `lines` and is still written out.
        lastEntry[foldedName(line.key)] = lines.size();
    }
    lines.push_back(std::move(line));
}

std::optional<std::size_t> IniDocument::lastEntryIndex(const Section& section,
                                                       std::string_view key) {
    const auto found = section.lastEntry.find(foldedName(key));
    return found != section.lastEntry.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::size_t> IniDocument::sectionIndex(std::string_view name) const {
    const auto found = sectionIndex_.find(foldedName(name));
    return found != sectionIndex_.end() ? std::optional(found->second) : std::nullopt;
}

IniDocument::Section& IniDocument::sectionForWriting(std::string_view name) {
    if (const auto index = sectionIndex(name)) {
        return sections_[*index];
    }
    // The new section keeps the spelling given; only the index uses the folded form.
    sectionIndex_.emplace(foldedName(name), sections_.size());
    return sections_.emplace_back(Section{std::string(name), {}, {}});
}

const std::string* IniDocument::findValue(std::string_view section, std::string_view key) const {
    const auto index = sectionIndex(section);
    if (!index) {
        return nullptr;
    }
    const Section& found = sections_[*index];
    const auto entry = lastEntryIndex(found, key);
    return entry ? &found.lines[*entry].value : nullptr;
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    const std::string* value = findValue(section, key);
    return std::string(value != nullptr ? std::string_view(*value) : fallback);
}

std::int32_t IniDocument::readInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    const std::string* value = findValue(section, key);
    if (value == nullptr) {
        return fallback;
    }
    return parseIniInteger(*value).value_or(fallback);
}

bool IniDocument::readBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any non-zero integer reads as true, and the fallback goes in as 1 or 0.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniDocument::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (!fitsOnALine(value)) {
        return;
    }
    Section& target = sectionForWriting(section);
    if (const auto entry = lastEntryIndex(target, key)) {
        // Only the last entry of a repeated key is replaced; earlier ones keep their values.
        target.lines[*entry] = {true, std::string(key), std::string(value)};
        return;
    }
    target.append({true, std::string(key), std::string(value)});
}

void IniDocument::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniDocument::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

std::string IniDocument::serialize() const {
    std::string text;
    for (const auto& section : sections_) {
        text += '[' + section.name + "]\r\n";
        for (const auto& line : section.lines) {
            // A line without '=' is written back whole, as it was kept.
            text += line.isEntry ? line.key + '=' + line.value : line.key;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace plovik
