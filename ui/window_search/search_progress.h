#pragma once

class QString;

namespace plovik {

// What the main window's search shows of a run while it goes (the progress window): shown when
// the run starts and hidden at its end, with the run's progress, which comes far more often than
// the display can show it.
class SearchProgress {
  public:
    virtual void showProgressWindow() = 0;
    virtual void hideProgressWindow() = 0;
    // Takes every text at once, but paints it at most once per frame.
    virtual void setProgressText(const QString& text) = 0;
    // Paints the last text when it was held back and a frame is due.
    virtual void showProgressWhenDue() = 0;
    // Paints the last text now, as before the window hides.
    virtual void showProgressNow() = 0;

  protected:
    ~SearchProgress() = default;
};

}  // namespace plovik
