#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/window_search/frame_clock.h"
#include "ui/window_search/search_progress.h"

namespace plovik {

// The progress window, shown while a search runs: the i/N progress text and a Stop button.
class TForm4 : public QWidget, public SearchProgress {
    Q_OBJECT

  public:
    TForm4();

    void showProgressWindow() override { show(); }
    void hideProgressWindow() override { hide(); }
    // A run over many small files would otherwise wait for the display between them.
    void setProgressText(const QString& text) override;
    void showProgressWhenDue() override;
    void showProgressNow() override;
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
