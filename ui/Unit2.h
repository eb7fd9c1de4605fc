#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace plovik {

// Holds the working list of a search run: the candidates of the run in progress or of the last
// one. Never shown, so the list is a plain list of names: a list box would spend more on every
// run over a large folder than the search of a file does.
class TForm2 : public QWidget {
  public:
    TForm2();

    void setWorkingList(const std::vector<std::string>& names) { ListBox1 = names; }

    std::vector<std::string> ListBox1;
};

}  // namespace plovik
