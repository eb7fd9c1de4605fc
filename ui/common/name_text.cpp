/*
 * Turns file-system name bytes into a QString through displayName.
 */
#include "ui/common/name_text.h"

#include "text/display_name.h"

namespace plovik {

QString nameText(std::string_view name) {
    return QString::fromStdString(displayName(name));
}

}  // namespace plovik
