#include "search/candidates/data_file_names.h"

#include "platform/path.h"

namespace plovik {
namespace {

// The part of the name from its last dot onwards, when that dot is in the name's last part.
std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.find_last_of("./");
    return dot != std::string_view::npos && name[dot] == '.' ? name.substr(dot)
                                                             : std::string_view();
}

}  // namespace

bool matchesDataFileMask(std::string_view name) {
    return endsWithIgnoringAsciiCase(name, ".tav") || endsWithIgnoringAsciiCase(name, ".txt");
}

bool hasScannedExtension(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return extension == ".tav" || extension == ".txt";
}

}  // namespace plovik
