/*
 * Splits a path into its folder part and last name, refusing any part that is empty, ".", "..", or
 * holds a NUL.
 */
#include "platform/relative_path.h"

#include "platform/open_folder.h"

namespace plovik {
namespace {

bool isPartBeneath(std::string_view part) {
    return isBareName(part) && part != "." && part != "..";
}

}  // namespace

std::optional<RelativePath> splitRelativePath(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', start)) {
        if (!isPartBeneath(path.substr(start, slash - start))) {
            return std::nullopt;
        }
        start = slash + 1;
    }
    const std::string_view name = path.substr(start);
    if (!isPartBeneath(name)) {
        return std::nullopt;
    }
    // For "a/b/c" the folder is "a/b" and the name "c"; a lone name gets an empty folder.
    return RelativePath{start == 0 ? std::string_view() : path.substr(0, start - 1), name};
}

}  // namespace plovik
