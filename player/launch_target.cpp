/*
 * Builds the file path handed to the player on a double-click; the two differ only in how folder
 * and name are joined.
 */
#include "player/launch_target.h"

#include "platform/path.h"

namespace plovik {

std::string resultTarget(std::string_view searchDir, std::string_view entry) {
    return joinWithSeparator(searchDir, entry);
}

std::string fileListTarget(std::string_view folder, std::string_view name) {
    return name.empty() ? std::string() : joinPath(folder, name);
}

}  // namespace plovik
