#include "settings/app_settings.h"

#include <string_view>

#include "platform/display_name.h"
#include "platform/file_contents.h"
#include "settings/ini_document.h"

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

std::variant<IniDocument, IoError> loadDocument(const std::string& path) {
    auto contents = readFileOrEmpty(path, kSettingsSizeLimit);
    if (const int* errorNumber = std::get_if<int>(&contents)) {
        return settingsFileError(*errorNumber, path, " は開けません");
    }
    return IniDocument::parse(std::get<std::string>(contents));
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
std::variant<Values, IoError> readFrom(const std::string& path,
                                       Values (*read)(const IniDocument&)) {
    auto loaded = loadDocument(path);
    if (const auto* error = std::get_if<IoError>(&loaded)) {
        return *error;
    }
    return read(std::get<IniDocument>(loaded));
}

}  // namespace

std::variant<MainSettings, IoError> loadMainSettings(const std::string& path) {
    return readFrom(path, readMainSettings);
}

std::variant<PlayerOptionSet, IoError> loadPlayerOptions(const std::string& path) {
    return readFrom(path, readPlayerOptions);
}

std::optional<IoError> saveAllSettings(const std::string& path, const AllSettings& settings) {
    auto loaded = loadDocument(path);
    if (const auto* error = std::get_if<IoError>(&loaded)) {
        return *error;
    }
    IniDocument& ini = std::get<IniDocument>(loaded);
    writeAllSettings(ini, settings);
    if (const auto errorNumber = replaceFile(path, ini.serialize())) {
        return settingsFileError(*errorNumber, path, " を作成できません");
    }
    return std::nullopt;
}

}  // namespace plovik
