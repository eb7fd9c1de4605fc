#include "ui/window_search/header_library_clearing.h"

#include "platform/worker_thread.h"
#include "search/library/header_library.h"

namespace plovik {

// The thread owns its copy of the library and is let go of at once. A clear cut short (no memory,
// no thread to be had) leaves libraries that are still exact: they only take their room until
// the size bound removes them.
void clearInBackground(HeaderLibrary library) {
    const WorkerThread clearing([library = std::move(library)] { library.clear(); }, {});
}

}  // namespace plovik
