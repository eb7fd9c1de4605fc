#include "tools/find_options.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace plovik {
namespace {

// The index of a field given by its number, 1 to 17.
std::optional<std::size_t> fieldIndexOf(std::string_view number) {
    std::size_t value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > kHeaderFieldCount) {
        return std::nullopt;
    }
    return value - 1;
}

// "1,3,17": field numbers in `HeaderField` order; "" enables none.
std::optional<FieldSet> parseFields(std::string_view list) {
    FieldSet fields;
    if (list.empty()) {
        return fields;
    }
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        const std::optional<std::size_t> index = fieldIndexOf(list.substr(start, comma - start));
        if (!index) {
            return std::nullopt;
        }
        fields.set(*index);
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

bool applyOption(std::string_view option, FindOptions& options) {
    constexpr std::string_view kFields = "--fields=";
    constexpr std::string_view kWithin = "--within=";
    if (option == "--raw-key") {
        options.rawKey = true;
    } else if (option == "-0" || option == "--null") {
        options.nullSeparated = true;
    } else if (option == "--fields-out") {
        options.fieldsOut = true;
    } else if (option.starts_with(kFields)) {
        const std::optional<FieldSet> fields = parseFields(option.substr(kFields.size()));
        if (!fields) {
            return false;
        }
        options.fields = *fields;
    } else if (option.starts_with(kWithin) && option.size() > kWithin.size()) {
        options.within = std::string(option.substr(kWithin.size()));
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<FindOptions> parseFindOptions(int argc, const char* const* argv) {
    FindOptions options;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || (!argument.starts_with("--") && argument != "-0")) {
            operands.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (!applyOption(argument, options)) {
            return std::nullopt;
        }
    }
    if (operands.size() != 2) {
        return std::nullopt;
    }
    options.folder = operands[0];
    options.key = operands[1];
    return options;
}

}  // namespace plovik
