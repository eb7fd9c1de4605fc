#include "tools/find_options.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace plovik {
namespace {

// A decimal number from `least` to `most`, and nothing else.
std::optional<std::size_t> numberIn(std::string_view text, std::size_t least, std::size_t most) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// The index of a field given by its number, 1 to 17.
std::optional<std::size_t> fieldIndexOf(std::string_view number) {
    const std::optional<std::size_t> value = numberIn(number, 1, kHeaderFieldCount);
    return value ? std::optional(*value - 1) : std::nullopt;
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

// "-j" and "-j4"; any other word that begins with "-j" is an operand, such as a key "-jazz".
bool isThreadsOption(std::string_view argument) {
    return argument.starts_with("-j") &&
           argument.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

bool applyThreads(std::string_view number, FindOptions& options) {
    constexpr std::size_t kMostThreads = 1024;
    const std::optional<std::size_t> threads = numberIn(number, 1, kMostThreads);
    options.threads = threads.value_or(0);
    return threads.has_value();
}

bool applyOption(std::string_view option, FindOptions& options) {
    constexpr std::string_view kFields = "--fields=";
    constexpr std::string_view kWithin = "--within=";
    constexpr std::string_view kThreads = "--threads=";
    if (option.starts_with(kThreads)) {
        return applyThreads(option.substr(kThreads.size()), options);
    }
    if (isThreadsOption(option)) {
        return applyThreads(option.substr(2), options);
    }
    if (option == "-r" || option == "--recursive") {
        options.recursive = true;
    } else if (option == "--raw-key") {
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
        if (optionsEnded || (!argument.starts_with("--") && argument != "-0" && argument != "-r" &&
                             !isThreadsOption(argument))) {
            operands.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-j") {
            if (++i == argc || !applyThreads(argv[i], options)) {
                return std::nullopt;
            }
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
