#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "search/header_field.h"

namespace plovik {

inline constexpr const char* kFindUsage =
    "usage: plovik-find [-r|--recursive] [--fields=LIST] [--within=FILE] [--raw-key] [-0|--null] "
    "[--fields-out] [-j N|--threads=N] FOLDER KEY\n";

// What the command line asks for. `key` is as given: UTF-8, or bytes with `rawKey`.
struct FindOptions {
    FieldSet fields = FieldSet().set();
    std::optional<std::string> within;  // "-" for standard input
    // The files of the folders below FOLDER too, each named by its path relative to FOLDER.
    bool recursive = false;
    bool rawKey = false;
    // Names end with a NUL instead of a line break, on the list read and on the output, so that
    // a name with a line break in it goes through intact.
    bool nullSeparated = false;
    bool fieldsOut = false;  // each hit with the field and value that matched
    // Threads that judge the files; 0 for as many as the machine has cores, 1 for each file in
    // turn on the program's own thread.
    std::size_t threads = 0;
    std::string folder;
    std::string key;
};

// Empty on a usage error. Options may stand anywhere before "--"; everything after it is FOLDER
// and KEY, so that a key may begin with "--".
std::optional<FindOptions> parseFindOptions(int argc, const char* const* argv);

}  // namespace plovik
