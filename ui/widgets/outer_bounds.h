#pragma once

class QRect;
class QWidget;

namespace plovik {

// Places a window by its outer bounds, frame and title bar included, as the settings and the
// window tables give them. The frame is known only once a window manager has drawn one (on a
// display without one it stays empty), so the size is corrected once when it first appears.
void setOuterBounds(QWidget& window, const QRect& bounds);

// The window's current outer bounds, in screen coordinates.
QRect outerBounds(const QWidget& window);

}  // namespace plovik
