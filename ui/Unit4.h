#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace plovik {

// The progress window, shown while a search runs: the i/N progress text and a Stop button.
class TForm4 : public QWidget {
    Q_OBJECT

  public:
    TForm4();

    void setProgressText(const QString& text);
    void Button1Click();

    QLabel* Label1;
    QPushButton* Button1;

  Q_SIGNALS:
    void stopRequested();
};

}  // namespace plovik
