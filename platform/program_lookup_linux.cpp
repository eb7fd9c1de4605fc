/*
 * Finds programs as a shell would, without running one: stat follows links, and PATH is split on
 * colons here.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/path.h"
#include "platform/program_lookup.h"

namespace plovik {

bool isPlainFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> findProgramOnPath(std::string_view name) {
    const char* searchPath = std::getenv("PATH");
    if (searchPath == nullptr) {
        return std::nullopt;
    }
    std::string_view rest = searchPath;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // With no colon left, the whole rest is used up and the loop ends after the last entry;
        // "a::b" gives a, a skipped empty entry, then b.
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
        if (folder.empty()) {
            continue;
        }
        std::string candidate = joinPath(folder, name);
        // A folder, or a file this user may not execute, is passed over and the search goes on.
        if (isPlainFile(candidate) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace plovik
