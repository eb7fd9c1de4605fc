#include "ui/widgets/outer_bounds.h"

#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace plovik {
namespace {

constexpr const char* kWatcherName = "plovikFrameWatcher";

// The frame as the window system has it now. QWidget::frameGeometry() keeps the margins seen at
// the window's last move or resize, so a frame that the window manager changes afterwards (a
// maximised window loses its borders, and the new extents may arrive after the new size) would
// go unseen there; the window handle reads the extents again once they have changed.
QMargins frameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QSize frameSize(const QWidget& window) {
    const QMargins margins = frameMargins(window);
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

void applyOuterBounds(QWidget& window, const QRect& bounds) {
    window.move(bounds.topLeft());
    window.resize(bounds.size() - frameSize(window));
}

// Waits for the first frame the window manager gives the window, then fits the window into the
// asked-for outer bounds once more and leaves.
class FrameWatcher : public QObject {
  public:
    FrameWatcher(QWidget& window, const QRect& bounds) : QObject(&window), bounds_(bounds) {
        setObjectName(QLatin1StringView(kWatcherName));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& window = static_cast<QWidget&>(*watched);
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (placed && !frameSize(window).isNull()) {
            window.removeEventFilter(this);
            applyOuterBounds(window, bounds_);
            deleteLater();
        }
        return false;
    }

  private:
    QRect bounds_;
};

}  // namespace

void setOuterBounds(QWidget& window, const QRect& bounds) {
    delete window.findChild<QObject*>(QLatin1StringView(kWatcherName), Qt::FindDirectChildrenOnly);
    applyOuterBounds(window, bounds);
    if (frameSize(window).isNull()) {
        new FrameWatcher(window, bounds);
    }
}

QRect outerBounds(const QWidget& window) {
    return window.geometry().marginsAdded(frameMargins(window));
}

}  // namespace plovik
