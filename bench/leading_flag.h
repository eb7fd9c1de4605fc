#pragma once

#include <string_view>

namespace plovik::bench {

// Takes `flag` off the front of a benchmark's arguments when it stands there. The program's name
// stays first, so that the operands after it keep their places (and Qt still finds its own).
inline bool takeLeadingFlag(int& argc, char**& argv, std::string_view flag) {
    if (argc < 2 || flag != argv[1]) {
        return false;
    }
    argv[1] = argv[0];
    ++argv;
    --argc;
    return true;
}

}  // namespace plovik::bench
