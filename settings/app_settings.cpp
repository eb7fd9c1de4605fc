#include "settings/app_settings.h"

#include <string_view>

#include "platform/file_contents.h"
#include "settings/ini_document.h"
#include "text/display_name.h"

namespace plovik {
namespace {

constexpr std::string_view kWindowSection = "window";
constexpr std::string_view kFolderSection = "dir";
constexpr std::string_view kPlayerSection = "file";
constexpr std::string_view kPlayerOptionsSection = "TavoOp";

// The folder key is spelled so, both when written and when read.
constexpr std::string_view kFolderKey = "directry";
constexpr std::string_view kPlayerPathKey = "tavo";

// Far beyond any settings file the program writes; a larger one, such as a link to an endless
// device, is not read.
constexpr std::size_t kSettingsSizeLimit = std::size_t{16} << 20;

IoError settingsFileError(int errorNumber, const std::string& path, std::string_view what) {
    return IoError{ioErrorFromErrno(errorNumber).code,
                   "ファイル " + displayName(path) + std::string(what)};
}

Result<IniDocument> loadDocument(const std::string& path) {
    const auto contents = readFileOrEmpty(path, kSettingsSizeLimit);
    if (!contents) {
        return settingsFileError(contents.error(), path, " は開けません");
    }
    return IniDocument::parse(*contents);
}

MainSettings readMainSettings(const IniDocument& ini) {
    MainSettings settings;
    WindowBounds& bounds = settings.bounds;
    bounds.height = ini.readInteger(kWindowSection, "height", bounds.height);
    bounds.width = ini.readInteger(kWindowSection, "width", bounds.width);
    bounds.top = ini.readInteger(kWindowSection, "top", bounds.top);
    bounds.left = ini.readInteger(kWindowSection, "left", bounds.left);
    settings.folder = ini.readString(kFolderSection, kFolderKey, settings.folder);
    settings.playerPath = ini.readString(kPlayerSection, kPlayerPathKey, "");
    return settings;
}

PlayerOptionSet readPlayerOptions(const IniDocument& ini) {
    PlayerOptionSet options;
    for (std::size_t i = 0; i < kPlayerOptions.size(); ++i) {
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
    ini.writeString(kFolderSection, "drive", settings.drive);
    ini.writeString(kPlayerSection, kPlayerPathKey, settings.playerPath);
    for (std::size_t i = 0; i < kPlayerOptions.size(); ++i) {
        ini.writeBool(kPlayerOptionsSection, kPlayerOptions[i].settingsKey,
                      settings.playerOptions[i]);
    }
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
    auto loaded = loadDocument(path);
    if (!loaded) {
        return loaded.error();
    }
    IniDocument& ini = *loaded;
    writeAllSettings(ini, settings);
    if (const auto replaced = replaceFile(path, ini.serialize()); !replaced) {
        return settingsFileError(replaced.error(), path, " を作成できません");
    }
    return {};
}

}  // namespace plovik
