#include "platform/system_error_text.h"

#include <cstring>

namespace plovik {

// The GNU strerror_r: it may give its own text rather than the buffer, and unlike strerror it
// keeps no text that another thread could overwrite.
std::string systemErrorText(int errorNumber) {
    char buffer[256];
    return strerror_r(errorNumber, buffer, sizeof buffer);
}

}  // namespace plovik
