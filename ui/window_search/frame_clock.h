#pragma once

#include <QElapsedTimer>
#include <chrono>

namespace plovik {

// About one frame of the display: the pace at which what changes at every candidate of a run is
// shown, and at which the run lets the events run.
inline constexpr std::chrono::milliseconds kFrameInterval{16};

// Tells when about one frame of the display has passed since it last ticked. What changes at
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
