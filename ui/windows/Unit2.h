#pragma once

#include <QWidget>

namespace plovik {

// The window named after the working list of a search run, created with the others and never
// shown. It holds nothing: the working list is the run's own list of candidates, which the run
// keeps while it goes on, and a copy here would be written on every run and read by nobody.
class TForm2 : public QWidget {
  public:
    TForm2();
};

}  // namespace plovik
