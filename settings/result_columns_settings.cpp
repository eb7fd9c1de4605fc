/*
 * Reads and writes the "results" section of an IniDocument as ResultColumnsSettings. Reading takes
 * the shown flag, the field list, the widths and then the sort, which is checked against the
 * fields just read. Writing puts each list back as comma-separated decimals and the sort as
 * "column,direction".
 */
#include "settings/result_columns_settings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "search/request/header_field.h"
#include "settings/ini_document.h"
#include "settings/ini_number.h"

namespace plovik {
namespace {

constexpr std::string_view kSection = "results";
constexpr std::string_view kShowKey = "Show";
constexpr std::string_view kColumnsKey = "Columns";
constexpr std::string_view kWidthsKey = "Widths";
constexpr std::string_view kSortKey = "Sort";
constexpr std::string_view kAscending = "asc";
constexpr std::string_view kDescending = "desc";

// The numbers of a comma-separated list, each as the file reads an integer; an item that is no
// number is left out.
std::vector<int> numbersOf(std::string_view list) {
    std::vector<int> numbers;
    while (!list.empty()) {
        // find gives npos for the last item, which min turns into its end; empty items and items
        // that are no number are dropped, so "5,,x,$10" gives {5, 16}.
        const std::size_t comma = std::min(list.find(','), list.size());
        if (const std::optional<std::int32_t> number = parseIniInteger(list.substr(0, comma))) {
            numbers.push_back(*number);
        }
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return numbers;
}

std::string listOf(const std::vector<int>& numbers) {
    std::string list;
    for (const int number : numbers) {
        if (!list.empty()) {
            list += ',';
        }
        list += std::to_string(number);
    }
    return list;
}

bool isFieldNumber(int number) {
    return number >= 1 && number <= static_cast<int>(kHeaderFieldCount);
}

std::vector<int> readFields(const IniDocument& ini, std::vector<int> fallback) {
    // A missing key keeps the fallback, but a present empty key gives no fields at all.
    if (!ini.hasEntry(kSection, kColumnsKey)) {
        return fallback;
    }
    std::vector<int> fields;
    for (const int number : numbersOf(ini.readString(kSection, kColumnsKey, ""))) {
        // The first of repeated numbers wins, so "6,1,6,99" gives {6, 1}.
        if (isFieldNumber(number) &&
            std::find(fields.begin(), fields.end(), number) == fields.end()) {
            fields.push_back(number);
        }
    }
    return fields;
}

std::vector<int> readWidths(const IniDocument& ini) {
    std::vector<int> widths = numbersOf(ini.readString(kSection, kWidthsKey, ""));
    // Only positive widths stay: "-1,0,120" gives {120}.
    std::erase_if(widths, [](int width) { return width <= 0; });
    return widths;
}

// "6,desc": the column of the field numbered 6, descending; 0 is the name's.
std::optional<ResultColumnsSettings::Sort> readSort(const IniDocument& ini,
                                                    const std::vector<int>& fields) {
    const std::string text = ini.readString(kSection, kSortKey, "");
    const std::size_t comma = text.find(',');
    // A missing key reads as "" and so as no sort.
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> column =
        parseIniInteger(std::string_view(text).substr(0, comma));
    const std::string_view direction = std::string_view(text).substr(comma + 1);
    // The direction is everything after the first comma, so "6,desc,x" is rejected. A nonzero
    // column must be a number in fields: with {1, 6, 2}, "6,desc" sorts by 6 and "3,asc" gives
    // none.
    if (!column || (direction != kAscending && direction != kDescending) ||
        (*column != 0 && std::find(fields.begin(), fields.end(), *column) == fields.end())) {
        return std::nullopt;
    }
    return ResultColumnsSettings::Sort{.column = *column, .descending = direction == kDescending};
}

}  // namespace

ResultColumnsSettings readResultColumnsSettings(const IniDocument& ini) {
    ResultColumnsSettings settings;
    settings.show = ini.readBool(kSection, kShowKey, false);
    settings.fields = readFields(ini, settings.fields);
    settings.widths = readWidths(ini);
    // Must follow the fields, as the sort is checked against them.
    settings.sort = readSort(ini, settings.fields);
    return settings;
}

void writeResultColumnsSettings(IniDocument& ini, const ResultColumnsSettings& settings) {
    ini.writeBool(kSection, kShowKey, settings.show);
    // An empty list is written empty and reads back as no fields, not the defaults.
    ini.writeString(kSection, kColumnsKey, listOf(settings.fields));
    ini.writeString(kSection, kWidthsKey, listOf(settings.widths));
    // With no sort the value is empty, which reads back as none since it holds no comma.
    ini.writeString(kSection, kSortKey,
                    settings.sort
                        ? std::to_string(settings.sort->column) + ',' +
                              std::string(settings.sort->descending ? kDescending : kAscending)
                        : std::string());
}

}  // namespace plovik
