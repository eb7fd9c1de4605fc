#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "search/search_run.h"
#include "ui/frame_clock.h"

class QListWidgetItem;

namespace plovik {

class TForm1;
class TForm2;
class TForm4;
class TForm6;

// A search run as the windows see it: it reads the folder, the file list, narrow mode and the
// key from the main window and the fields from the search options window, fills the result and
// working lists, and keeps the progress window and the busy cursor up to date.
class WindowSearchHost : public SearchHost {
  public:
    WindowSearchHost(TForm1& form1, TForm2& form2, TForm4& form4, TForm6& form6);

    std::string currentFolder() override;
    std::vector<std::string> folderFiles() override;
    bool narrowMode() override;
    std::vector<std::string> results() override;
    void clearResults() override;
    void appendResult(const std::string& name) override;
    std::optional<std::string> searchKey() override;
    FieldSet enabledFields() override;
    void processEvents() override;
    void showProgress() override;
    void hideProgress() override;
    void setProgressText(const std::string& text) override;
    void setWorkingList(const std::vector<std::string>& names) override;

  private:
    void showPendingResults();

    TForm1& form1_;
    TForm2& form2_;
    TForm4& form4_;
    TForm6& form6_;
    // The key is read at every comparison; it is converted again only when the box changed.
    QString keyText_;
    std::optional<std::string> key_ = std::string();
    // Results found since the list last showed them.
    std::vector<QListWidgetItem*> pendingResults_;
    FrameClock resultsShown_;
};

}  // namespace plovik
