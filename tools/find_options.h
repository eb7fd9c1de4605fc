#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "search/request/header_field.h"

namespace plovik {

// What `plovik-find --help` prints: the options, the rules of the command line and the exit
// statuses, as the manual page and the README give them.
extern const char* const kFindHelp;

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
    // Each hit with the first values of these fields, in this order.
    std::vector<HeaderField> columns;
    // Nothing is printed, and the search ends at the first hit: the exit status tells.
    bool quiet = false;
    // Threads that judge the files; 0 for the thread policy's choice (judgingForThisMachine: from
    // the cores the process may run on), 1 for each file in turn on the run's own thread.
    std::size_t threads = 0;
    // Unchanged files are judged by the values kept from an earlier search (see HeaderLibrary).
    bool useLibrary = true;
    std::string folder;
    std::string key;
};

// A command line taken apart as GNU programs take theirs (getopt_long): short options may be
// bundled ("-r0"), a long option's value may follow "=" or stand as the next argument, a long
// option may be cut to a prefix that names it alone, options and operands may come in any order,
// and "--" ends the options. KEY must be UTF-8 unless its bytes are taken as they are.
struct FindCommand {
    enum class Action { Search, Help, Version, UsageError };

    Action action = Action::Search;
    FindOptions options;
    // For a usage error: the argument that is wrong and why, "-j 0: the number of threads must
    // be 1 to 1024" ("--threads=0: ..." for the long option).
    std::string error;
};

// `argv` as main() gets it; its operands may be put after the options.
FindCommand parseFindCommand(int argc, char** argv);

}  // namespace plovik
