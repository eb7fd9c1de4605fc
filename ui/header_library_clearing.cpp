#include "ui/header_library_clearing.h"

#include <exception>
#include <thread>

namespace plovik {

// The thread owns its copy of the library and nobody waits for it. A clear cut short (no memory,
// no thread to be had) leaves libraries that are still exact: they only take their room until
// the size bound removes them.
void clearInBackground(HeaderLibrary library) {
    try {
        std::thread([library = std::move(library)] {
            try {
                library.clear();
            } catch (const std::exception&) {  // cut short, as above
            }
        }).detach();
    } catch (const std::exception&) {  // no thread, as above
    }
}

}  // namespace plovik
