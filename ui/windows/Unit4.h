#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/window_search/frame_clock.h"

namespace plovik {

// The progress window, shown while a search runs: the i/N progress text and a Stop button.
class TForm4 : public QWidget {
    Q_OBJECT

  public:
    TForm4();

    // The label takes every text at once, but is repainted at most once per frame interval: a
    // run over many small files would otherwise wait for the display between them.
    void setProgressText(const QString& text);
    // Repaints the label with its last text when it was held back and a frame is due.
    void showProgressWhenDue();
    // Repaints the label with its last text now, as before the window hides.
    void showProgressNow();
    void Button1Click();

  Q_SIGNALS:
    void stopRequested();

  private:
    void releaseLabel();

    QLabel* Label1;
    QPushButton* Button1;

    FrameClock labelShown_;
};

}  // namespace plovik
