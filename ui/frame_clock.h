#pragma once

#include <QElapsedTimer>

#include "search/frame_interval.h"

namespace plovik {

// Tells when about one frame of the display has passed since it last ticked. What changes before
// every file of a run is shown at that pace: a run over many small files would otherwise wait
// for the display between them.
class FrameClock {
  public:
    bool frameDue() const {
        return !sinceTick_.isValid() || sinceTick_.hasExpired(kFrameInterval.count());
    }
    void tick() { sinceTick_.start(); }

  private:
    QElapsedTimer sinceTick_;
};

}  // namespace plovik
