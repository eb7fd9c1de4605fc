#pragma once

namespace plovik {

class SearchRun;
class TForm1;

// Header-field tooltips, copy and drag on the main window's result list and file list. A result
// is the file of `run`'s folder, as that run read it; a file-list line the file of the list's
// folder, with every field and no key.
void addListExtras(TForm1& form1, const SearchRun& run);

}  // namespace plovik
