#pragma once

#include <QListWidget>
#include <QWidget>
#include <string>
#include <vector>

namespace plovik {

// Holds the working list of a search run: the candidates of the run in progress or of the last
// one. Never shown.
class TForm2 : public QWidget {
  public:
    TForm2();

    void setWorkingList(const std::vector<std::string>& names);

    QListWidget* ListBox1;
};

}  // namespace plovik
