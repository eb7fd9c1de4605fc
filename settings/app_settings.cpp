/*
 * Maps the settings structs onto sections and keys of an IniDocument. Each load parses the
 * settings file afresh and reads values with the structs' defaults as fallbacks. A save parses the
 * present file, writes every value over it and replaces the file with the result. Reads ask for
 * "height" where writes give "Height"; the document matches names without regard to case, so both
 * reach one entry.
 */
#include "settings/app_settings.h"

#include <string_view>

#include "platform/file_contents.h"
#include "settings/ini_document.h"
#include "settings/recent_keys.h"
#include "text/display_name.h"
#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

constexpr std::string_view kWindowSection = "window";
constexpr std::string_view kFolderSection = "dir";
constexpr std::string_view kPlayerSection = "file";
constexpr std::string_view kPlayerOptionsSection = "TavoOp";
constexpr std::string_view kSearchSection = "search";
constexpr std::string_view kHistorySection = "history";

// The folder key is spelled so, both when written and when read.
constexpr std::string_view kFolderKey = "directry";
constexpr std::string_view kPlayerPathKey = "tavo";
constexpr std::string_view kAsYouTypeKey = "AsYouType";
constexpr std::string_view kHeaderCacheKey = "HeaderCache";

// Far beyond any settings file the program writes; a larger one, such as a link to an endless
// device, is not read.
constexpr std::size_t kSettingsSizeLimit = std::size_t{16} << 20;

IoError settingsFileError(int errorNumber, const std::string& path, std::string_view what) {
    // The error code comes from the errno mapping; the message names the file by its display name
    // followed by `what`.
    return IoError{ioErrorFromErrno(errorNumber).code,
                   "ファイル " + displayName(path) + std::string(what)};
}

Result<IniDocument> loadDocument(const std::string& path) {
    // A read failure carries its errno and becomes the "は開けません" error; otherwise the text goes
    // whole to IniDocument::parse.
    const auto contents = readFileOrEmpty(path, kSettingsSizeLimit);
    if (!contents) {
        return settingsFileError(contents.error(), path, " は開けません");
    }
    return IniDocument::parse(*contents);
}

// key1 to key20.
std::string recentKeyName(std::size_t index) {
    // Slot index 0 is named "key1".
    return "key" + std::to_string(index + 1);
}

// The file trims a value's spaces and the reader would take a '[' line for a section; a key
// whose bytes do not decode would come back as other bytes, or not at all.
bool fileKeepsKey(const std::string& key) {
    const auto spaceOrControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    constexpr std::string_view kLineEnds("\r\n\0", 3);
    // For example " abc" fails on its leading space and "[x" on its bracket. An empty key fails
    // too, which is what lets an emptied slot read back as no key. The last test passes only when
    // converting to UTF-8 and back gives the same bytes.
    return !key.empty() && key.find_first_of(kLineEnds) == std::string::npos &&
           key.front() != '[' && !spaceOrControl(key.front()) && !spaceOrControl(key.back()) &&
           sjis::fromUtf8(sjis::toUtf8(key)) == key;
}

SearchBoxSettings readSearchBoxSettings(const IniDocument& ini) {
    SearchBoxSettings settings;
    settings.searchAsYouType = ini.readBool(kSearchSection, kAsYouTypeKey, false);
    for (std::size_t i = 0; i < RecentKeys::kMaxKeys; ++i) {
        // An unusable or empty slot is skipped, so the keys after it move up in the list.
        std::string key = ini.readString(kHistorySection, recentKeyName(i), "");
        if (fileKeepsKey(key)) {
            settings.recentKeys.push_back(std::move(key));
        }
    }
    return settings;
}

// The slots beyond the last key are emptied only where the file has them, so that a file never
// given a key gains no section.
void writeSearchBoxSettings(IniDocument& ini, const SearchBoxSettings& settings) {
    ini.writeBool(kSearchSection, kAsYouTypeKey, settings.searchAsYouType);
    // Pointers into settings.recentKeys, used only within this call: at most kMaxKeys keys, in
    // their order, with rejected keys leaving no gap.
    std::vector<const std::string*> kept;
    for (const std::string& key : settings.recentKeys) {
        if (fileKeepsKey(key) && kept.size() < RecentKeys::kMaxKeys) {
            kept.push_back(&key);
        }
    }
    for (std::size_t i = 0; i < RecentKeys::kMaxKeys; ++i) {
        const std::string name = recentKeyName(i);
        if (i < kept.size()) {
            ini.writeString(kHistorySection, name, *kept[i]);
        } else if (ini.hasEntry(kHistorySection, name)) {
            // An emptied slot reads back as no key, since readSearchBoxSettings drops empty keys.
            ini.writeString(kHistorySection, name, "");
        }
    }
}

MainSettings readMainSettings(const IniDocument& ini) {
    MainSettings settings;
    WindowBounds& bounds = settings.bounds;
    // A missing key, or a value that is not a number, leaves the default of WindowBounds.
    bounds.height = ini.readInteger(kWindowSection, "height", bounds.height);
    bounds.width = ini.readInteger(kWindowSection, "width", bounds.width);
    bounds.top = ini.readInteger(kWindowSection, "top", bounds.top);
    bounds.left = ini.readInteger(kWindowSection, "left", bounds.left);
    settings.folder = ini.readString(kFolderSection, kFolderKey, settings.folder);
    settings.playerPath = ini.readString(kPlayerSection, kPlayerPathKey, "");
    settings.searchBox = readSearchBoxSettings(ini);
    // The header cache is on unless the file turns it off.
    settings.useHeaderCache = ini.readBool(kSearchSection, kHeaderCacheKey, true);
    settings.resultColumns = readResultColumnsSettings(ini);
    return settings;
}

PlayerOptionSet readPlayerOptions(const IniDocument& ini) {
    PlayerOptionSet options;
    for (std::size_t i = 0; i < kPlayerOptions.size(); ++i) {
        // Options are matched to kPlayerOptions by index, and each is off unless the file sets it.
        options[i] = ini.readBool(kPlayerOptionsSection, kPlayerOptions[i].settingsKey, false);
    }
    return options;
}

void writeAllSettings(IniDocument& ini, const AllSettings& settings) {
    ini.writeInteger(kWindowSection, "Height", settings.bounds.height);
    ini.writeInteger(kWindowSection, "Width", settings.bounds.width);
    ini.writeInteger(kWindowSection, "Top", settings.bounds.top);
    ini.writeInteger(kWindowSection, "Left", settings.bounds.left);
    ini.writeString(kFolderSection, kFolderKey, settings.folder);
    // The drive is written, but neither loader here reads it back.
    ini.writeString(kFolderSection, "drive", settings.drive);
    ini.writeString(kPlayerSection, kPlayerPathKey, settings.playerPath);
    for (std::size_t i = 0; i < kPlayerOptions.size(); ++i) {
        ini.writeBool(kPlayerOptionsSection, kPlayerOptions[i].settingsKey,
                      settings.playerOptions[i]);
    }
    writeSearchBoxSettings(ini, settings.searchBox);
    ini.writeBool(kSearchSection, kHeaderCacheKey, settings.useHeaderCache);
    writeResultColumnsSettings(ini, settings.resultColumns);
}

// Reads the settings file afresh and takes `read`'s values from it; no values when it fails.
template <typename Values>
Result<Values> readFrom(const std::string& path, Values (*read)(const IniDocument&)) {
    const auto loaded = loadDocument(path);
    if (!loaded) {
        return loaded.error();
    }
    return read(*loaded);
}

}  // namespace

Result<MainSettings> loadMainSettings(const std::string& path) {
    return readFrom(path, readMainSettings);
}

Result<PlayerOptionSet> loadPlayerOptions(const std::string& path) {
    return readFrom(path, readPlayerOptions);
}

Result<void> saveAllSettings(const std::string& path, const AllSettings& settings) {
    // Loading first keeps the entries the program does not know; a file that cannot be loaded is
    // not written at all.
    auto loaded = loadDocument(path);
    if (!loaded) {
        return loaded.error();
    }
    IniDocument& ini = *loaded;
    writeAllSettings(ini, settings);
    // replaceFile's error becomes the "を作成できません" error.
    if (const auto replaced = replaceFile(path, ini.serialize()); !replaced) {
        return settingsFileError(replaced.error(), path, " を作成できません");
    }
    return {};
}

}  // namespace plovik
