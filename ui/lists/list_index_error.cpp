/*
 * Builds that message, with the index in brackets at its end.
 */
#include "ui/lists/list_index_error.h"

namespace plovik {

std::string listIndexErrorMessage(int index) {
    return "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")";
}

}  // namespace plovik
