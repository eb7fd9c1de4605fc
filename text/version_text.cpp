/*
 * Builds the --version text by joining the program name to one literal that takes its version from
 * PLOVIK_VERSION.
 */
#include "text/version_text.h"

namespace plovik {

std::string versionText(std::string_view program) {
    // PLOVIK_VERSION must expand to a string literal, since it is joined to the adjacent literals
    // at compile time.
    return std::string(program) +
           " " PLOVIK_VERSION
           "\n"
           "Copyright (C) 2026 Plovik developers <plovik-devel@plovik.org>\n"
           "License CC0-1.0: public domain <https://creativecommons.org/publicdomain/zero/1.0/>.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace plovik
