#include "search/paced_source.h"

#include "search/frame_interval.h"
#include "search/search_observer.h"

namespace plovik {

// The run let the events run just before the file, so the first block follows without a pause.
std::string_view PacedSource::nextBlock() {
    if (firstBlockServed_) {
        const Clock::time_point now = Clock::now();
        if (!lastEvents_) {
            lastEvents_ = now;
        } else if (now - *lastEvents_ >= kFrameInterval) {
            observer_.processEvents();
            lastEvents_ = Clock::now();
        }
    }
    firstBlockServed_ = true;
    return file_.nextBlock();
}

}  // namespace plovik
