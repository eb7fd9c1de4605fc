#pragma once

#include <optional>
#include <vector>

namespace plovik {

class IniDocument;

// How the result list shows its results as a table: whether it does, the header fields of its
// columns after the name's (numbered from 1 in the search options' order), each column's width in
// pixels (the name's first; none where the file has none), and the column it is sorted by.
struct ResultColumnsSettings {
    // The column sorted by, 0 being the name's and n the n-th field's; none for the search's
    // order.
    struct Sort {
        int column = 0;
        bool descending = false;

        bool operator==(const Sort&) const = default;
    };

    bool show = false;
    std::vector<int> fields = {1, 6, 2};  // Title, Artist, Genre
    std::vector<int> widths;
    std::optional<Sort> sort;

    bool operator==(const ResultColumnsSettings&) const = default;
};

// A field number outside 1 to 17, or one already listed, is left out, as is a width that is not
// positive; a sort of no shown column is none.
ResultColumnsSettings readResultColumnsSettings(const IniDocument& ini);
void writeResultColumnsSettings(IniDocument& ini, const ResultColumnsSettings& settings);

}  // namespace plovik
